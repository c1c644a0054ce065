#pragma once

class Player;

// Redeems rewards into the player's managers. What exists so far is its place in the player's
// start-up, over the player it is given; redeeming comes with the reward work.
class PlayerRewardManager final {
 public:
  explicit PlayerRewardManager(Player& player) : _player(player) {}

 private:
  [[maybe_unused]] Player& _player;
};
