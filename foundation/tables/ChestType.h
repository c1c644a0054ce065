/*
 * Numbers the chest kinds and reads them from table text.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/tables/EnumNames.h"

enum class ChestType : int32_t {
  Invalid = 0,
  Small = 1,
  Medium = 2,
  Big = 3,
  TimedFree = 4,
  Ads = 5
};

/* kNames must stay in value order, because Parse turns a name's position into the value: "Big" at
   index 3 becomes ChestType::Big. */
inline ChestType ParseChestType(std::string_view text, ChestType defaultValue) {
  static constexpr std::array<std::string_view, 6> kNames = {"Invalid", "Small",     "Medium",
                                                             "Big",     "TimedFree", "Ads"};
  return enum_names::Parse(text, kNames, defaultValue);
}
