#pragma once

#include "engine/core/Ref.h"
#include "progression/TimeManager.h"

struct ChestProfiles;

// The timed and premium chests. What exists so far is its place in the player's start-up: the
// saved record and the time manager it is given. The free and ads chest records, their timers
// and redeeming come with the chest work.
class PlayerChestManager final {
 public:
  PlayerChestManager(ChestProfiles& chests, TimeManager& timeManager)
      : _chests(chests), _timeManager(&timeManager) {}

 private:
  [[maybe_unused]] ChestProfiles& _chests;
  engine::Ref<TimeManager> _timeManager;
};
