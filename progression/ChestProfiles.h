#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "progression/DateTimeJson.h"

// One timed chest: which chest, how often it was opened in the running period, when the period
// started.
struct ChestProfile {
  std::string Id;
  int32_t ChestOpenedCount = 0;
  DateTimeJson ChestStartedDate;
};

// The free and the ads chest; either may be absent (a new profile, or a text without it).
struct ChestProfiles {
  std::unique_ptr<ChestProfile> ChestFree;
  std::unique_ptr<ChestProfile> ChestAds;
};
