#pragma once

#include <functional>
#include <string>

#include "foundation/tables/RewardType.h"

// One row of the reward table. Rows compare equal, and hash, by Id.
struct RewardConfig {
  std::string Id;
  ::RewardType RewardType = ::RewardType::loot;
  std::string RewardTypeId;     // loot id, or weapon / hero id; empty for random cards
  std::string RewardSubTypeId;  // weapon range name limiting random weapon cards; empty for any
  int AmountMin = 0;
  int AmountMax = 0;
  int Weight = 0;  // stored only
  float Percentage = 0;
  int ParamInt1 = 0;  // healing of a life row
  bool IsCard = false;

  friend bool operator==(const RewardConfig& a, const RewardConfig& b) { return a.Id == b.Id; }
};

template <>
struct std::hash<RewardConfig> {
  size_t operator()(const RewardConfig& row) const { return std::hash<std::string>{}(row.Id); }
};
