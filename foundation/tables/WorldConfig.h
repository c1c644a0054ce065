#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/LootProfile.h"

// One world: its place, the price and missions to unlock it, and its play price, which grows
// with every battle started there up to a cap. Rows compare equal, and hash, by Id.
struct WorldConfig {
  std::string Id;
  std::string Title;
  int Index = 0;  // the next world is the one of Index + 1
  LootProfile PriceToUnlock;
  LootProfile PriceToPlay;  // before any battle was started in the world
  int PricePlayIncrement = 0;
  int PriceAmountMax = 0;
  std::vector<std::string> MissionIdsToUnlock;  // mission rows; none for the first world

  // The shared row that stands for "no such world": "worldInvalid", everything else empty or 0.
  static const WorldConfig Invalid;
  bool IsValid() const { return Id != Invalid.Id; }

  friend bool operator==(const WorldConfig& a, const WorldConfig& b) { return a.Id == b.Id; }
};

template <>
struct std::hash<WorldConfig> {
  size_t operator()(const WorldConfig& row) const { return std::hash<std::string>{}(row.Id); }
};
