#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/tables/EnumNames.h"

// Kinds of reward rows; override tables name them by these texts.
enum class RewardType : int32_t {
  loot = 0,
  life = 1,
  weapon = 2,
  hero = 3,
  chestTimed = 4,
  chestPremium1 = 5,
  chestPremium2 = 6,
  freeCoinsAds = 7,
  freeHeroUpgrade = 8,
  freeWeaponUpgrade = 9,
  freeHeroHeal = 10,
  freeWeaponRepair = 11,
  list = 12,
  table = 13,
};

// The names in value order.
// clang-format off
inline constexpr std::array<std::string_view, 14> kRewardTypeNames = {
    "loot", "life", "weapon", "hero", "chestTimed", "chestPremium1", "chestPremium2",
    "freeCoinsAds", "freeHeroUpgrade", "freeWeaponUpgrade", "freeHeroHeal", "freeWeaponRepair",
    "list", "table"};
// clang-format on

inline RewardType ParseRewardType(std::string_view text, RewardType defaultValue) {
  return enum_names::Parse(text, kRewardTypeNames, defaultValue);
}
