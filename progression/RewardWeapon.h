#pragma once

#include <string>

#include "progression/Reward.h"

// Cards of one weapon; always shown as cards.
class RewardWeapon final : public Reward {
 public:
  RewardWeapon(std::string weaponId, int cardCount, float percentage01)
      : Reward(percentage01, true), WeaponId(std::move(weaponId)), CardCount(cardCount) {}

  std::string WeaponId;
  int CardCount;

  ::RewardType RewardType() const override { return ::RewardType::weapon; }
  // Absorbs cards of the same weapon.
  bool Merge(Reward& other) override;
};
