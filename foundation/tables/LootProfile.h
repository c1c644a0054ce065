#pragma once

#include <cstdint>
#include <string>

// Stand-in until the loot table lands: an amount of one loot.
struct LootProfile {
  std::string LootId;
  int32_t Amount = 0;

  static LootProfile Create(std::string lootId, int32_t amount) {
    return LootProfile{std::move(lootId), amount};
  }
};
