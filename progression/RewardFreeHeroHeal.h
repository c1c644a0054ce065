#pragma once

#include "progression/Reward.h"

// A free full heal of the current hero.
class RewardFreeHeroHeal final : public Reward {
 public:
  RewardFreeHeroHeal() : Reward(1, false) {}

  ::RewardType RewardType() const override { return ::RewardType::freeHeroHeal; }
  // Always accepts: a second heal adds nothing, so it is simply dropped.
  bool Merge(Reward& /*other*/) override { return true; }
};
