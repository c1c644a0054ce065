#pragma once

#include <cstdint>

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
