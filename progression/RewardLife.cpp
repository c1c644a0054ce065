/*
 * Adds up healing from life rewards, whatever their chances; the sum stops at the int limits
 * rather than wrapping.
 */
#include "progression/RewardLife.h"

#include <algorithm>
#include <climits>
#include <cstdint>

bool RewardLife::Merge(Reward& other) {
  auto* life = dynamic_cast<RewardLife*>(&other);
  if (!life) return false;
  HealingAmount = static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>(HealingAmount) + life->HealingAmount, INT_MIN, INT_MAX));
  return true;
}
