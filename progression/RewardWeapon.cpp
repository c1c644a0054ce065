/*
 * Adds up the cards of one weapon; the count is summed in 64 bits and held within int.
 */
#include "progression/RewardWeapon.h"

#include <algorithm>
#include <climits>
#include <cstdint>

bool RewardWeapon::Merge(Reward& other) {
  auto* weapon = dynamic_cast<RewardWeapon*>(&other);
  if (!weapon || weapon->WeaponId != WeaponId) return false;
  CardCount = static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(CardCount) + weapon->CardCount, INT_MIN, INT_MAX));
  return true;
}
