#pragma once

#include "battle/CharacterAttackingPhase.h"

class WeaponShape;

// The hero's blow with a melee or ranged weapon: every monster the weapon shape covers, nearest
// first, one after the other.
class CharacterAttackingPhaseWeapon final : public CharacterAttackingPhase {
 public:
  CharacterAttackingPhaseWeapon& Init(Character& character, WeaponShape& weaponShape);
};
