#pragma once

#include "progression/CurrencyReason.h"

class Player;
class Reward;

// Redeems rewards into the player's managers; keeps no state of its own. The reason reaches
// only loot and coins.
class PlayerRewardManager final {
 public:
  explicit PlayerRewardManager(Player& player) : _player(player) {}

  // By kind: a list redeems its members in order; loot and coin bundles go to the loot manager;
  // weapon and hero cards to their managers (noting whether they unlocked something); a free
  // heal heals the current hero; a free repair repairs its weapon. Null, a loot kind the loot
  // table lacks and kinds redeemed elsewhere (life) log and change nothing.
  void Redeem(Reward* reward, CurrencyReason reason);

 private:
  Player& _player;
};
