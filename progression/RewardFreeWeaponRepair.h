#pragma once

#include <string>

#include "progression/Reward.h"

// A free full repair of one weapon.
class RewardFreeWeaponRepair final : public Reward {
 public:
  explicit RewardFreeWeaponRepair(std::string weaponId)
      : Reward(1, false), WeaponId(std::move(weaponId)) {}

  std::string WeaponId;

  ::RewardType RewardType() const override { return ::RewardType::freeWeaponRepair; }
  // A repair of the same weapon is a duplicate and is dropped.
  bool Merge(Reward& other) override;
};
