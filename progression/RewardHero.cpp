/*
 * Adds up the cards of one hero, with a 64-bit sum clamped to int so that large counts cannot
 * overflow.
 */
#include "progression/RewardHero.h"

#include <algorithm>
#include <climits>
#include <cstdint>

bool RewardHero::Merge(Reward& other) {
  auto* hero = dynamic_cast<RewardHero*>(&other);
  if (!hero || hero->HeroId != HeroId) return false;
  CardCount = static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(CardCount) + hero->CardCount, INT_MIN, INT_MAX));
  return true;
}
