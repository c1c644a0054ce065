#pragma once

#include "battle/CharacterAttackingPhase.h"
#include "engine/core/Routine.h"

class Monster;

// The eye's attack: it petrifies the hero for a round instead of hurting it.
class CharacterEyeAttackingPhase final : public CharacterAttackingPhase {
 public:
  static constexpr float ShrinkDuration = 0.22f;
  static constexpr float ShakeDuration = 0.25f;
  static constexpr float EndPause = 0.25f;

  CharacterEyeAttackingPhase& Init(Monster& monster);
  void StartAttackEndPhase() override;

 private:
  void Finish();
  engine::Routine Petrify(engine::Ref<Character> hero);
};
