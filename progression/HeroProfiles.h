#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progression/ProfileContainers.h"

// One hero the player has met.
struct HeroProfile {
  std::string Id;
  int32_t Level = 0;
  int32_t HP = 0;
  int32_t CardCollectedCount = 0;
  bool IsNew = false;
};

// The heroes, the current one, the equipped weapons (shared by every hero) and the free heals.
struct HeroProfiles {
  RecordList<HeroProfile> Heroes;
  std::string CurrentHeroId;
  std::vector<std::string> EquippedWeaponIds;
  int32_t FreeHealAvailable = 0;
};
