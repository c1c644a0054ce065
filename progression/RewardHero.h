#pragma once

#include <string>

#include "progression/Reward.h"

// Cards of one hero; always shown as cards.
class RewardHero final : public Reward {
 public:
  RewardHero(std::string heroId, int cardCount, float percentage01)
      : Reward(percentage01, true), HeroId(std::move(heroId)), CardCount(cardCount) {}

  std::string HeroId;
  int CardCount;

  ::RewardType RewardType() const override { return ::RewardType::hero; }
  // Absorbs cards of the same hero.
  bool Merge(Reward& other) override;
};
