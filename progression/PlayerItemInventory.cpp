#include "progression/PlayerItemInventory.h"

#include "foundation/tables/LootConfigs.h"

std::vector<LootProfile> PlayerItemInventory::GetEquippedItems() const {
  return {LootProfile::Create(LootConfigs::LOOT_ITEM_BOMB, 10)};
}
