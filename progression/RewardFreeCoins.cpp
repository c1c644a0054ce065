/*
 * Adds up and prints coin bundles; bundles of different row types stay apart, so a timed chest
 * never merges with the free-coins offer.
 */
#include "progression/RewardFreeCoins.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/LootProfile.h"
#include "foundation/utils/InlineSprites.h"

bool RewardFreeCoins::Merge(Reward& other) {
  auto* coins = dynamic_cast<RewardFreeCoins*>(&other);
  if (!coins || coins->RewardType() != RewardType()) return false;
  // Summed in 64 bits and clamped, so the total cannot overflow int.
  CoinsAmount = static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>(CoinsAmount) + coins->CoinsAmount, INT_MIN, INT_MAX));
  return true;
}

std::string RewardFreeCoins::ToString() const {
  return "+" + LootProfile::FormatAmount(CoinsAmount) +
         InlineSprites::GetLootInlineSprite(LootConfigs::LOOT_COIN);
}
