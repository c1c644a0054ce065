/*
 * Names the mission types and reads them from text.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/tables/EnumNames.h"

enum class MissionType : int32_t { None = 0, MonsterKill = 1 };

inline MissionType ParseMissionType(std::string_view text, MissionType defaultValue) {
  /* Keep this order equal to the enumerator values; Parse receives no values. */
  static constexpr std::array<std::string_view, 2> kNames = {"None", "MonsterKill"};
  return enum_names::Parse(text, kNames, defaultValue);
}
