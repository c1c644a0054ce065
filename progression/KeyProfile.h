#pragma once

#include "progression/DateTimeJson.h"

// The chest keys' saved state: the UTC start of the running regeneration hour; the smallest
// date means no period runs.
struct KeyProfile {
  DateTimeJson NextKeyStartDate;
};
