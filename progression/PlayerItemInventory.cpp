#include "progression/PlayerItemInventory.h"

std::vector<LootProfile> PlayerItemInventory::GetEquippedItems() const {
  return {LootProfile::Create("lootItemBomb", 10)};
}
