/*
 * Looks an ordered pair up in two one-way maps, strong before weak, so a pair found in both gives
 * 2.
 */
#include "foundation/utils/ElementExtension.h"

namespace {
bool Maps(const std::map<Element, Element>& m, Element from, Element to) {
  const auto it = m.find(from);
  return it != m.end() && it->second == to;
}
}  // namespace

float ElementExtension::GetDamageFactor(Element current, Element testedAgainst) {
  if (current == Element::None || testedAgainst == Element::None) return 1;
  if (Maps(_strong, current, testedAgainst)) return 2;
  if (Maps(_weak, current, testedAgainst)) return 0.5f;
  return 1;
}

std::string ElementExtension::GetImagePath(Element element) {
  const auto i = static_cast<size_t>(element);
  // A value past the name table, or a negative one wrapped to a huge index, is written as its
  // number.
  const std::string name = i < kElementNames.size() ? std::string(kElementNames[i])
                                                    : std::to_string(static_cast<int>(element));
  return "Elements/element_" + name;
}
