#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/tables/LootType.h"

// One loot kind. Kinds compare equal, and hash, by Id.
struct LootConfig {
  std::string Id;
  std::string Title;
  ::LootType LootType = ::LootType::currencySoft;
  int32_t MaxCapacity = 0;  // the most that can be held

  // The shared kind that stands for "no such loot".
  static const LootConfig Invalid;
  bool IsValid() const { return Id != Invalid.Id; }

  friend bool operator==(const LootConfig& a, const LootConfig& b) { return a.Id == b.Id; }
};

template <>
struct std::hash<LootConfig> {
  size_t operator()(const LootConfig& row) const { return std::hash<std::string>{}(row.Id); }
};
