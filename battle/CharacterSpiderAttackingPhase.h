#pragma once

#include "battle/CharacterAttackingPhase.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Monster;
class TrailRendererLine;

// The spider's attack: it leaves its cell, drops onto the hero from above the screen, bites and
// climbs back.
class CharacterSpiderAttackingPhase final : public CharacterAttackingPhase {
 public:
  CharacterSpiderAttackingPhase& Init(Monster& spider);
  void StartAttackEndPhase() override;
  void MoveTowardOpponent() override;
  void MoveBackToPosition() override;

  static constexpr const char* TrailTemplate = "GameFX/TrailRendererLine";
  // The spider's thread: the one among its children, else a new one from the template (a plain
  // line when there is no template).
  TrailRendererLine* FindOrCreateTrail();

 private:
  engine::Routine Drop();
  engine::Routine Climb();
  // Half the camera's visible height; 5 without a camera.
  static float HalfScreenHeight();

  engine::Ref<Monster> _spider;
  engine::Vec3 _originLocalScale{1, 1, 1};
  engine::Ref<TrailRendererLine> _trail;
};
