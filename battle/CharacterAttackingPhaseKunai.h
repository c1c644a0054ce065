#pragma once

#include <vector>

#include "battle/CharacterAttackingPhase.h"
#include "engine/core/Ref.h"

class WeaponShape;

// The kunai: one jump on the spot and, from its peak, a kunai at every monster the shape's lines
// cover, 0.15 s apart, each landing 0.1 s after it leaves.
class CharacterAttackingPhaseKunai final : public CharacterAttackingPhase {
 public:
  static constexpr float ThrowInterval = 0.15f;
  static constexpr float FlightTime = 0.1f;

  CharacterAttackingPhaseKunai& Init(Character& character, WeaponShape& weaponShape);
  void StartAttackEndPhase() override;

 private:
  static void KunaiHit(Character& hero, Character& target, int damage, bool isLast);

  engine::Ref<WeaponShape> _weaponShape;
  std::vector<engine::Ref<Character>> _targetMonsters;
};
