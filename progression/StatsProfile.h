#pragma once

#include <cstdint>

#include "progression/ProfileContainers.h"

// Whole seconds played and kills per monster id over every battle.
struct StatsProfile {
  float TimePlayedSec = 0;
  RecordMap<int32_t> MonsterKills;
};
