#pragma once

#include <string>

#include "foundation/tables/LootProfile.h"
#include "progression/Reward.h"

// An amount of one loot kind (coins, rubies, lives, keys).
class RewardLoot final : public Reward {
 public:
  RewardLoot(LootProfile loot, float percentage01, bool isCard)
      : Reward(percentage01, isCard), Loot(std::move(loot)) {}

  LootProfile Loot;
  const std::string& LootId() const { return Loot.LootId; }
  int LootAmount() const { return Loot.Amount; }

  ::RewardType RewardType() const override { return ::RewardType::loot; }
  // Absorbs loot of the same id.
  bool Merge(Reward& other) override;
  // "+1 500" and the loot's inline sprite tag.
  std::string ToString() const override;
};
