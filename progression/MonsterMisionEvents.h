#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class MonsterMissionData;
class Reward;

// The quest manager's notifications.
class MonsterMisionEvents final {
 public:
  // A quest was claimed: its slot and the rewards, which the listener redeems.
  engine::Event<MonsterMissionData&, std::vector<std::unique_ptr<Reward>>&>
      MonsterRewardClaimedEvent;
  // The daily refresh ran (its timer ended, or it was forced).
  engine::Event<> MonsterMissionRefreshedEvent;
  // A quest's mission completed in battle: the monster id.
  engine::Event<const std::string&> MonsterMissionCompletedEvent;

  void OnMonsterRewardClaimed(MonsterMissionData& data,
                              std::vector<std::unique_ptr<Reward>>& rewards) {
    MonsterRewardClaimedEvent.Raise(data, rewards);
  }
  void OnMonsterMissionRefreshed() { MonsterMissionRefreshedEvent.Raise(); }
  void OnMonsterMissionCompleted(const std::string& monsterId) {
    MonsterMissionCompletedEvent.Raise(monsterId);
  }
};
