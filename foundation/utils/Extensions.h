#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

// Extension operations on buttons, scene objects, vectors, colours, texts and lists.
namespace Extensions {

// Binds a member handler to the button's click notification once (a repeated call replaces
// it), then asks the button to play its click sound on release. Button: the game's button,
// with an `onClick` notification and AddOnUpSound().
template <class Button, class C>
void OnClick(Button& button, C* handler, void (C::*method)()) {
  button.onClick.Remove(handler, method);
  button.onClick.Add(handler, method);
  button.AddOnUpSound();
}

// Adds a handler to the button's press notification (each call adds it once more); with
// playSound, asks the button to play its click sound on press.
template <class Button, class C>
void OnDown(Button& button, C* handler, void (C::*method)(), bool playSound) {
  button.onDown.Add(handler, method);
  if (playSound) button.AddOnDownSound();
}

// Sets the layer of o and of all its descendants.
void SetLayer(engine::Object& o, int layer);
// Sets the sorting order of every sprite renderer on o and its descendants, inactive included.
void SetSortingOrder(engine::Object& o, int order);

// v divided by its larger absolute component (not for the zero vector).
engine::Vec2 Clamp(engine::Vec2 v);
// The text upper-cased and read as an HTML colour ("#c38e6c", "#122B4AFF"); (0, 0, 0, 0) when it
// is none.
engine::Color ToColor(std::string_view hexColor);
inline engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }
// Every occurrence of the first character replaced by its upper-case form ("abca" -> "AbcA");
// an ASCII lower-case first letter only, the ids in use.
std::string ToUpperFirst(std::string s);

// A uniformly random element; the default value, without a draw, for an empty list.
template <class T>
T Pick(const std::vector<T>& list) {
  if (list.empty()) return T{};
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// A draw in [0, n) from the secure source, uniform by rejection: a byte while n fits one
// (n <= 255), else a 32-bit value.
uint32_t SecureIndex(uint32_t n);

// In-place Fisher-Yates from the end, drawing from the secure source.
template <class T>
void Shuffle(std::vector<T>& list) {
  size_t n = list.size();
  while (n > 1) {
    const size_t k = SecureIndex(static_cast<uint32_t>(n));
    --n;
    std::swap(list[k], list[n]);
  }
}

// Copies the fields that T declares copyable from source to target when both are exactly T,
// and returns target; else null. T lists them as
//   static constexpr auto kCopyableFields = std::make_tuple(&T::_a, &T::_b);
// (run-time reflection over every field does not exist here, so a type says what copies).
template <class T>
T* GetCopyOf(engine::Component& target, const engine::Component& source) {
  if (typeid(target) != typeid(T) || typeid(source) != typeid(T)) return nullptr;
  T& to = static_cast<T&>(target);
  const T& from = static_cast<const T&>(source);
  std::apply([&](auto... field) { ((to.*field = from.*field), ...); }, T::kCopyableFields);
  return &to;
}

}  // namespace Extensions
