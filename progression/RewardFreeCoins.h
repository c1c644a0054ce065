#pragma once

#include <string>

#include "progression/Reward.h"

// A coin bundle of a chest or of the free-coins offer, sized by the museum; its type is the
// row's (chestTimed, chestPremium1, chestPremium2 or freeCoinsAds).
class RewardFreeCoins final : public Reward {
 public:
  RewardFreeCoins(::RewardType rewardType, int coinsAmount)
      : Reward(1, false), CoinsAmount(coinsAmount), _rewardType(rewardType) {}

  int CoinsAmount;

  ::RewardType RewardType() const override { return _rewardType; }
  // Absorbs a bundle of the same type.
  bool Merge(Reward& other) override;
  // "+1 500" and the coin's inline sprite tag.
  std::string ToString() const override;

 private:
  ::RewardType _rewardType;
};
