#pragma once

#include <memory>
#include <string>

#include "progression/Mission.h"

// The empty mission: no description, counts nothing, never completes.
class NoMission final : public Mission {
 public:
  // Over a new, empty record of its own.
  NoMission() : Mission(std::make_unique<MissionProfile>()) {}
  // Over a saved record of no kind, which it leaves as it is.
  explicit NoMission(MissionProfile& profile) : Mission(profile) {}

  std::string GetDescription() const override { return {}; }
};
