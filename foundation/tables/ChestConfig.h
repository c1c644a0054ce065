#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/ChestType.h"

// One chest of the shop: what it holds, what it costs and how often it opens. Rows compare
// equal, and hash, by Id.
struct ChestConfig {
  std::string Id;
  std::string Name;
  ::ChestType ChestType = ::ChestType::Invalid;
  int32_t WaitingTimeHour = 0;         // the sleep period; 0: the chest never sleeps
  int32_t Max = 0;                     // openings per period
  std::vector<std::string> RewardIds;  // reward rows, in the order they are granted
  std::string PrefabSkinName;
  std::string PriceLootId;  // empty: free
  int32_t PriceLootAmout = 0;
  bool IsContinuousTimer = false;  // the period runs all the time instead of from the last opening

  // The shared row that stands for "no such chest": "chestInvalid", everything else empty.
  static const ChestConfig Invalid;
  bool IsValid() const { return Id != Invalid.Id; }

  friend bool operator==(const ChestConfig& a, const ChestConfig& b) { return a.Id == b.Id; }
};

template <>
struct std::hash<ChestConfig> {
  size_t operator()(const ChestConfig& row) const { return std::hash<std::string>{}(row.Id); }
};
