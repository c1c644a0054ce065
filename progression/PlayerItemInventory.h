#pragma once

#include <vector>

#include "foundation/tables/LootProfile.h"

// The battle's fixed items; keeps no state.
class PlayerItemInventory final {
 public:
  // One entry: ten bombs.
  std::vector<LootProfile> GetEquippedItems() const;
};
