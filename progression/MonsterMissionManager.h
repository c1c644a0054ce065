#pragma once

#include "engine/core/Ref.h"
#include "progression/TimeManager.h"

struct MonsterMissionProfiles;
class PlayerWeaponManager;
class PlayerStatsManager;

// The kill quests per monster. What exists so far is its place in the player's start-up: the
// saved record, the time manager, the weapon manager and the stats manager it is given. The
// quest records, the daily refresh and claiming come with the quest work.
class MonsterMissionManager final {
 public:
  MonsterMissionManager(MonsterMissionProfiles& missions, TimeManager& timeManager,
                        PlayerWeaponManager& weapons, PlayerStatsManager& stats)
      : _missions(missions), _timeManager(&timeManager), _weaponManager(weapons), _stats(stats) {}

 private:
  [[maybe_unused]] MonsterMissionProfiles& _missions;
  engine::Ref<TimeManager> _timeManager;
  [[maybe_unused]] PlayerWeaponManager& _weaponManager;
  [[maybe_unused]] PlayerStatsManager& _stats;
};
