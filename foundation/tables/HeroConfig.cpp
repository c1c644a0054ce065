/*
 * Computes a hero's health, level-up price and card progress from the base stats and a level;
 * nothing is cached, so each call starts afresh.
 */
#include "foundation/tables/HeroConfig.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// v rounded to a multiple of 10, halves away from zero; clamped to the int range.
int RoundToTens(float v) {
  const double tens = std::round(static_cast<double>(v) / 10.0) * 10.0;
  // Negated so that NaN also lands here.
  if (!(tens < 2147483647.0)) return INT_MAX;
  if (tens < -2147483648.0) return INT_MIN;
  return static_cast<int>(tens);
}

std::string FloatText(float v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

int HeroConfig::GetHPMax(int level) const {
  // Iterative form of the per-level recursion: the same single-precision steps, no deep stack.
  int hp = HpMaxBase;
  // With a base of 60, level 2 gives 66 + 2 = 68, rounded to 70, and level 3 gives 77 + 3 = 80.
  // Rounding feeds the next step, so a closed formula would drift.
  for (int l = 2; l <= level; ++l) {
    const float m = l % 10 == 0 ? 1.5f : 1.1f;
    const float product = m * static_cast<float>(hp);
    const float v = product + static_cast<float>(l);
    hp = RoundToTens(v);
    if (hp == INT_MAX) break;
  }
  return hp;
}

int HeroConfig::GetLevelUpPriceAmount(int level) const {
  // With a base of 100, levels 1, 2 and 3 cost 100, 400 and 900.
  const int64_t l = std::max(level, 1);
  const int64_t price = l * HpLevelUpPriceVariant + 100 * l * (l - 1);
  return static_cast<int>(std::clamp<int64_t>(price, INT_MIN, INT_MAX));
}

int HeroConfig::GetCurrentCardsCount(int currentLevel, int cardCountTotal) {
  // Without this exit, level 0 would make spent -1 and credit an extra card.
  if (currentLevel <= 1) return std::max(cardCountTotal, 0);
  // Sums GetCardAmountNeeded over the levels already left: at level 3, 2 + 3 = 5.
  const int64_t spent =
      (static_cast<int64_t>(currentLevel) - 1) * (static_cast<int64_t>(currentLevel) + 2) / 2;
  return static_cast<int>(std::max<int64_t>(cardCountTotal - spent, 0));
}

std::string HeroConfig::ToString() const {
  return "[HeroConfig] Id = " + Id + ", Name = " + Name +
         ", HpMaxBase = " + std::to_string(HpMaxBase) +
         ", HpLevelUpPriceVariant = " + std::to_string(HpLevelUpPriceVariant) +
         ", MissRate = " + FloatText(MissRate) + ", ";
}
