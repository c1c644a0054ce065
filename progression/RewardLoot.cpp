/*
 * Adds up loot of the same id, clamping the 64-bit sum to the int32_t range, and prints it with a
 * plus sign.
 */
#include "progression/RewardLoot.h"

#include <algorithm>
#include <cstdint>

bool RewardLoot::Merge(Reward& other) {
  auto* loot = dynamic_cast<RewardLoot*>(&other);
  if (!loot || loot->LootId() != LootId()) return false;
  Loot.Amount = static_cast<int32_t>(std::clamp<int64_t>(
      static_cast<int64_t>(Loot.Amount) + loot->LootAmount(), INT32_MIN, INT32_MAX));
  return true;
}

std::string RewardLoot::ToString() const { return "+" + Loot.ToString(); }
