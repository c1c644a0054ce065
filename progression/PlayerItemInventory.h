#pragma once

#include <vector>

#include "foundation/tables/LootProfile.h"

class PlayerWeaponManager;
class WeaponData;

// The battle's fixed items; keeps no state of its own.
class PlayerItemInventory final {
 public:
  explicit PlayerItemInventory(PlayerWeaponManager& weaponManager)
      : _weaponManager(weaponManager) {}

  // One entry: ten bombs.
  std::vector<LootProfile> GetEquippedItems() const;
  // The weapon manager's view of the bomb weapon when it has one, else empty. The built-in
  // weapon table has no bomb row, so the list is empty and no record is made.
  std::vector<WeaponData*> GetEquippedWeapons() const;

 private:
  PlayerWeaponManager& _weaponManager;
};
