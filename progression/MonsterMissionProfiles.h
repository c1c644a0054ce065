#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "progression/DateTimeJson.h"
#include "progression/MissionProfile.h"
#include "progression/ProfileContainers.h"

// One monster's kill quests: how many were completed, the running one (absent when none) and
// whether it may be swapped.
struct MonsterMissionProfile {
  std::string MonsterId;
  int32_t MissionsCompletedCount = 0;
  std::unique_ptr<MissionProfile> CurrentMission;
  bool CanReplaceMission = false;
};

struct MonsterMissionWorldProfile {
  std::string WorldId;
  RecordList<MonsterMissionProfile> Monsters;
};

// The quests per world and when they were last renewed.
struct MonsterMissionProfiles {
  RecordList<MonsterMissionWorldProfile> Worlds;
  DateTimeJson LastReset;
};
