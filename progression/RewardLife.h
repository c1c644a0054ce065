#pragma once

#include "progression/Reward.h"

// Health for the hero during a battle; the battle record applies it, not the reward manager.
class RewardLife final : public Reward {
 public:
  RewardLife(int healingAmount, float percentage01)
      : Reward(percentage01, false), HealingAmount(healingAmount) {}

  int HealingAmount;

  ::RewardType RewardType() const override { return ::RewardType::life; }
  // Absorbs any other life reward.
  bool Merge(Reward& other) override;
};
