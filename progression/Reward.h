#pragma once

#include <string>

#include "foundation/tables/RewardType.h"

// Anything the player receives. A reward is a plain value owned by whoever built it; the
// factory builds them from reward rows, PlayerRewardManager redeems them, RewardFactory::Merge
// folds equal ones together for display.
class Reward {
 public:
  Reward(float percentage01, bool isCard) : percentage01(percentage01), _isCard(isCard) {}
  virtual ~Reward() = default;
  Reward(const Reward&) = delete;
  Reward& operator=(const Reward&) = delete;

  // The chance in 0..1 that the reward drops.
  float percentage01;
  // Set when weapon or hero cards are redeemed: the weapon or hero had no card before.
  bool HasUnlockedSomething = false;

  bool IsCard() const { return _isCard; }
  void SetIsCard(bool isCard) { _isCard = isCard; }

  virtual ::RewardType RewardType() const = 0;
  // True when other was absorbed into this reward (its amount added); the chance and card flag
  // of this one stay.
  virtual bool Merge(Reward& other) = 0;
  // The kind's class name, unless the kind has a text of its own.
  virtual std::string ToString() const;

  // A chance of exactly 0 or 1 always drops without a draw (0 counts as "always"); any other
  // drops when a uniform draw from [0, 1) lies below it.
  bool CheckOdds() const;

 private:
  bool _isCard;
};
