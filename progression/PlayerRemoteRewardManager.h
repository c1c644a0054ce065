#pragma once

#include <string>

struct RemoteRewardProfile;
class PlayerRewardManager;

// Promotion codes. What exists so far is its place in the player's start-up: the player id the
// codes are looked up for, the saved record and the reward manager it is given. Fetching and
// redeeming codes come with the promotion-code work.
class PlayerRemoteRewardManager final {
 public:
  PlayerRemoteRewardManager(std::string playerId, RemoteRewardProfile& rewards,
                            PlayerRewardManager& rewardManager)
      : _playerId(std::move(playerId)), _rewards(rewards), _rewardManager(rewardManager) {}

  const std::string& PlayerId() const { return _playerId; }

 private:
  std::string _playerId;
  [[maybe_unused]] RemoteRewardProfile& _rewards;
  [[maybe_unused]] PlayerRewardManager& _rewardManager;
};
