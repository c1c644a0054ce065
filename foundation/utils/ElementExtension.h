#pragma once

#include <map>
#include <string>

#include "foundation/tables/Element.h"

// Element strengths and pictures. The strong and weak maps start empty and nothing fills them,
// so every factor is 1 until something does.
class ElementExtension final {
 public:
  // 1 when either is None; 2 when current is strong against testedAgainst; 0.5 when weak; else 1.
  static float GetDamageFactor(Element current, Element testedAgainst);
  // "Elements/element_" and the element's name ("Elements/element_A").
  static std::string GetImagePath(Element element);

  static std::map<Element, Element>& Strong() { return _strong; }
  static std::map<Element, Element>& Weak() { return _weak; }

 private:
  static inline std::map<Element, Element> _strong;
  static inline std::map<Element, Element> _weak;
};
