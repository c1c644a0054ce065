#pragma once

#include <cstdint>
#include <string>

#include "progression/DateTimeJson.h"
#include "progression/ProfileContainers.h"

// The daily counter of one capped loot kind; TimeStart is the UTC midnight its day began.
struct LootLimitProfile {
  std::string Id;
  int32_t Amount = 0;
  DateTimeJson TimeStart;
};

struct LootLimitProfiles {
  RecordList<LootLimitProfile> Loots;
};
