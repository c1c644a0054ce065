#pragma once

#include <cstdint>
#include <string>

#include "progression/ProfileContainers.h"

// One weapon: level, durability, cards ever collected, not yet looked at.
struct WeaponProfile {
  std::string Id;
  int32_t Level = 0;
  int32_t HP = 0;
  int32_t CardCollectedCount = 0;
  bool IsNew = false;
};

struct WeaponProfiles {
  RecordList<WeaponProfile> Weapons;
};
