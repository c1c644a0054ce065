#pragma once

#include <cstdint>

// Why a loot amount changed; every loot change carries one.
enum class CurrencyReason : int32_t {
  unknown = 0,
  heroUpgrade = 1,
  weaponRepair = 2,
  weaponUpgrade = 3,
  gameEnded = 4,
  gameAbandoned = 5,
  inGameDrop = 6,
  iap = 7,
  shop = 8,
  gameOverContinue = 9,
  chestPremium = 10,
  chestFree = 11,
  newAccount = 12,
  adsRewardFreeChest = 13,
  adsRewardFreeRubies = 14,
  remoteReward = 15,
  worldUnlocked = 16,
  keyGeneration = 17,
  play = 18,
  quest = 19,
};
