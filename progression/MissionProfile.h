#pragma once

#include <string>

#include "foundation/tables/MissionType.h"

// The saved progress of one counted goal (a world's unlock mission, a monster quest).
struct MissionProfile {
  std::string Id;
  ::MissionType MissionType = ::MissionType::None;
  float Progress = 0;
  float Objective = 0;
  std::string Param1;
  std::string Param2;
};
