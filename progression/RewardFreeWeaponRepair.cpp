/*
 * Treats repairs as duplicates by weapon id; nothing is added up.
 */
#include "progression/RewardFreeWeaponRepair.h"

bool RewardFreeWeaponRepair::Merge(Reward& other) {
  auto* repair = dynamic_cast<RewardFreeWeaponRepair*>(&other);
  return repair && repair->WeaponId == WeaponId;
}
