/*
 * Computes a weapon's durability, upgrade price, card progress and repair price from its row and a
 * level, raising levels below 1 to 1.
 */
#include "foundation/tables/WeaponConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

int64_t AtLeastOne(int level) { return std::max(level, 1); }

}  // namespace

int WeaponConfig::GetHPMax(int level) const {
  return Saturate(HpMaxBase + static_cast<int64_t>(HpMaxLevelRatio) * (AtLeastOne(level) - 1));
}

int WeaponConfig::GetLevelUpPriceAmount(int level) const {
  const int64_t l = AtLeastOne(level);
  return Saturate(l * UpgradePriceBase + 100 * l * (l - 1));
}

// Leaving level n takes n + 1 cards, so level 3 has used 2 + 3 = 5, and 7 cards leave 2. The
// halving is exact, as one factor is even.
int WeaponConfig::GetCurrentCardsCount(int currentLevel, int cardCountTotal) {
  const int64_t l = AtLeastOne(currentLevel);
  const int64_t spent = (l - 1) * (l + 2) / 2;
  return static_cast<int>(std::max<int64_t>(cardCountTotal - spent, 0));
}

int WeaponConfig::GetRepairPriceAmount(int level, int hp) const {
  // Subtracted in 64 bits so a very negative hp cannot overflow; 11 missing points cost ceil(2.2)
  // = 3.
  const float missing = static_cast<float>(static_cast<int64_t>(GetHPMax(level)) - hp);
  // A row overridden to a lower maximum can leave hp above it: that repair is free, not a gain.
  if (missing <= 0) return 0;
  return Saturate(static_cast<int64_t>(std::ceil(missing / 5.0f)));
}

std::string WeaponConfig::ToString() const {
  return "[WeaponConfig] Id = " + Id + ", DamageMin = " + std::to_string(DamageMin) +
         ", DamageMax = " + std::to_string(DamageMax);
}
