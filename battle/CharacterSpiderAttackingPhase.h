#pragma once

#include "battle/CharacterAttackingPhase.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Monster;

// The spider's attack: it leaves its cell, drops onto the hero from above the screen, bites and
// climbs back.
class CharacterSpiderAttackingPhase final : public CharacterAttackingPhase {
 public:
  CharacterSpiderAttackingPhase& Init(Monster& spider);
  void StartAttackEndPhase() override;
  void MoveTowardOpponent() override;
  void MoveBackToPosition() override;

 private:
  engine::Routine Drop();
  engine::Routine Climb();
  // Half the camera's visible height; 5 without a camera.
  static float HalfScreenHeight();

  engine::Ref<Monster> _spider;
  engine::Vec3 _originLocalScale{1, 1, 1};
};
