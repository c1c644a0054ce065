/*
 * Sorts chests from monsters by Id and prints a row's main numbers.
 */
#include "foundation/tables/MonsterConfig.h"

#include "foundation/tables/MonsterConfigs.h"

// MonsterType can't replace this list of ids: chestPub is monsterStatic as well, and a test of the
// type would let it in.
bool MonsterConfig::IsChest() const {
  return Id == MonsterConfigs::MONSTER_CHEST || Id == MonsterConfigs::MONSTER_CHEST_SMALL ||
         Id == MonsterConfigs::MONSTER_CHEST_MEDIUM || Id == MonsterConfigs::MONSTER_CHEST_BIG ||
         Id == MonsterConfigs::MONSTER_CHEST_LOCKED;
}

bool MonsterConfig::IsLockedChest() const { return Id == MonsterConfigs::MONSTER_CHEST_LOCKED; }

std::string MonsterConfig::ToString() const {
  return "[MonsterConfig Id = " + Id + ", DamageMin = " + std::to_string(DamageMin) +
         ", DamageMax = " + std::to_string(DamageMax) + ", HP = " + std::to_string(HP) + "]";
}
