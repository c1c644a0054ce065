#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/tables/EnumNames.h"

// Elements of figures and weapons; a weapon names the ones it is weak, critical and missing
// against.
enum class Element : int32_t { None = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };

// The names in value order.
inline constexpr std::array<std::string_view, 7> kElementNames = {"None", "A", "B", "C",
                                                                  "D",    "E", "F"};

inline Element ParseElement(std::string_view text, Element defaultValue) {
  return enum_names::Parse(text, kElementNames, defaultValue);
}
