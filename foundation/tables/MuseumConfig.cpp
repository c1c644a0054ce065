/*
 * Derives a card's level from its kill count, and its awake time and payment from a level.
 * GetLevel climbs the thresholds, and results too large for an int stop at its limits.
 */
#include "foundation/tables/MuseumConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

int MuseumConfig::GetKillAmountNeeded(int level) const {
  const int64_t l = level;
  return Saturate(KillAmountNeededBase * (1 + l * (l + 1) / 2));
}

int MuseumConfig::GetKillThreshold(int level) const {
  const int64_t l = level;
  // This sums the single steps: with base 15, steps of 15, 30 and 60 give thresholds 15, 45 and
  // 105.
  return Saturate(KillAmountNeededBase * (l + (l - 1) * l * (l + 1) / 6));
}

int MuseumConfig::GetLevel(int kills) const {
  // Bounded by the last level, so a zero base cannot loop.
  int level = 0;
  while (level < MaxLevel && kills >= GetKillThreshold(level + 1)) ++level;
  return level;
}

int MuseumConfig::GetCurrentMonsterKilled(int kills) const {
  return std::max(kills - GetKillThreshold(GetLevel(kills)), 0);
}

int MuseumConfig::GetMaxAwakeTimeMin(int level) const {
  return Saturate(AwakeTimeMin + static_cast<int64_t>(level) * AwakeTimeMinPerLevel);
}

int MuseumConfig::GetPaymentAmount(int level) const {
  const double amount =
      std::floor(std::pow(static_cast<double>(level), static_cast<double>(PaymentLevelPower)) +
                 PaymentBaseAmount);
  // Written as a negation so that NaN, from a negative level with a fractional power, also ends
  // here.
  if (!(amount < 2147483647.0)) return INT_MAX;
  if (amount < -2147483648.0) return INT_MIN;
  return static_cast<int>(amount);
}
