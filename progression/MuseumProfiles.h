#pragma once

#include <cstdint>
#include <string>

#include "progression/DateTimeJson.h"
#include "progression/ProfileContainers.h"

// One museum card: kills counted for it and the two dates its periods run from.
struct MuseumMonsterProfile {
  std::string MonsterId;
  int32_t MonsterCollectedCount = 0;
  DateTimeJson LastTickTime;
  DateTimeJson LastWakeUpTime;
};

struct MuseumProfile {
  std::string WorldId;
  RecordList<MuseumMonsterProfile> Monsters;
};

struct MuseumProfiles {
  RecordList<MuseumProfile> Museums;
};
