/*
 * Turns a loot type's name into its value.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/tables/EnumNames.h"

// What kind of holding a loot is.
enum class LootType : int32_t { currencySoft = 0, currencyHard = 1, currentItem = 2 };

inline LootType ParseLootType(std::string_view text, LootType defaultValue) {
  // Parse gets names without values, so their order has to match the enumerators, which count up
  // from 0.
  static constexpr std::array<std::string_view, 3> kNames = {"currencySoft", "currencyHard",
                                                             "currentItem"};
  return enum_names::Parse(text, kNames, defaultValue);
}
