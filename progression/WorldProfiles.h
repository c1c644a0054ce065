#pragma once

#include <cstdint>
#include <string>

#include "progression/MissionProfile.h"
#include "progression/ProfileContainers.h"

// One world's progress: its unlock missions, the frontier and the highest won level, battles
// started, end chests shown, whether the last battle was lost.
struct WorldProfile {
  std::string Id;
  RecordList<MissionProfile> Missions;
  int32_t LastUnlockedLevelIndex = 0;
  int32_t LastCompletedLevelIndex = -1;
  int32_t GamePlayed = 0;
  int32_t EndGameChestSpawned = 0;
  bool LastGameLost = false;
};

struct WorldProfiles {
  RecordList<WorldProfile> Worlds;
  std::string LastSelectedWorldId;
  std::string LastUnlockedWorldId;
};
