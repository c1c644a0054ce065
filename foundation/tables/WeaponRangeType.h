#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/tables/EnumNames.h"

// A weapon's reach class. Invalid stands for "any range" where a range filters.
enum class WeaponRangeType : int32_t { Invalid = -1, Short = 0, Medium = 1, Long = 2 };

// The names in value order, from Invalid.
inline constexpr std::array<std::string_view, 4> kWeaponRangeTypeNames = {"Invalid", "Short",
                                                                          "Medium", "Long"};

inline WeaponRangeType ParseWeaponRangeType(std::string_view text, WeaponRangeType defaultValue) {
  return enum_names::Parse(text, kWeaponRangeTypeNames, defaultValue, -1);
}
