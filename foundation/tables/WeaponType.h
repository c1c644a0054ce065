/*
 * Lists the attack kinds and turns their names, as written in override tables, into values.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/tables/EnumNames.h"

// How a figure or weapon attacks.
enum class WeaponType : int32_t { None = 0, Melee = 1, Ranged = 2, Bomb = 3, Fireball = 4 };

inline WeaponType ParseWeaponType(std::string_view text, WeaponType defaultValue) {
  // Each name's position must equal its enum value, since Parse gets no offset here.
  static constexpr std::array<std::string_view, 5> kNames = {"None", "Melee", "Ranged", "Bomb",
                                                             "Fireball"};
  return enum_names::Parse(text, kNames, defaultValue);
}
