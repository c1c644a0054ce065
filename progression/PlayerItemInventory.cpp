#include "progression/PlayerItemInventory.h"

#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/WeaponConfigs.h"
#include "progression/PlayerWeaponManager.h"

std::vector<LootProfile> PlayerItemInventory::GetEquippedItems() const {
  return {LootProfile::Create(LootConfigs::LOOT_ITEM_BOMB, 10)};
}

std::vector<WeaponData*> PlayerItemInventory::GetEquippedWeapons() const {
  // Asked only when the table has the row, so the battle's every bomb does not log a missing
  // weapon.
  if (!_weaponManager.GetWeaponConfig(WeaponConfigs::BOMB_ID)) return {};
  if (WeaponData* bomb = _weaponManager.GetWeapon(WeaponConfigs::BOMB_ID)) return {bomb};
  return {};
}
