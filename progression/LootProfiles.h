#pragma once

#include "foundation/tables/LootProfile.h"
#include "progression/ProfileContainers.h"

// The amounts held, by loot id.
struct LootProfiles {
  RecordMap<LootProfile> Loots;
};
