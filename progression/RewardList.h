#pragma once

#include <memory>
#include <vector>

#include "progression/Reward.h"

// Several rewards given together; it owns them.
class RewardList final : public Reward {
 public:
  RewardList() : Reward(1, false) {}

  std::vector<std::unique_ptr<Reward>> Rewards;

  void Add(std::unique_ptr<Reward> reward) { Rewards.push_back(std::move(reward)); }
  void AddRange(std::vector<std::unique_ptr<Reward>> rewards);

  ::RewardType RewardType() const override { return ::RewardType::list; }
  // Takes over all of another list's rewards.
  bool Merge(Reward& other) override;
};
