#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/WaveConfig.h"

// One level of a world. Rows compare equal, and hash, by Id.
struct AdventureLevelConfig {
  std::string Id;       // "w00L00" .. "w02L14"
  std::string WorldId;  // "w00" .. "w02"
  std::string Title;    // "Level 1" .. "Level 15"
  int Index = 0;        // position in the world, 0 to 14
  std::vector<WaveConfig> Waves;

  // The last wave of type Boss, or -1.
  int GetLastBossIndex() const;
  // The type's name, as the override log prints a row.
  std::string ToString() const { return "AdventureLevelConfig"; }

  friend bool operator==(const AdventureLevelConfig& a, const AdventureLevelConfig& b) {
    return a.Id == b.Id;
  }
};

template <>
struct std::hash<AdventureLevelConfig> {
  size_t operator()(const AdventureLevelConfig& row) const {
    return std::hash<std::string>{}(row.Id);
  }
};
