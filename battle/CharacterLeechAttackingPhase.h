#pragma once

#include "battle/CharacterAttackingPhase.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Monster;

// The leech's attack: it leaps onto the hero, drinks, and heals itself by what it drank.
class CharacterLeechAttackingPhase final : public CharacterAttackingPhase {
 public:
  CharacterLeechAttackingPhase& Init(Monster& leech);
  void StartAttackEndPhase() override;
  void MoveTowardOpponent() override;
  void MoveBackToPosition() override;
  int DamageDealt() const { return _damageDealt; }

 private:
  engine::Routine Approach();
  engine::Routine Return();

  engine::Ref<Monster> _leech;
  engine::Vec3 _originLocalScale{1, 1, 1};
  int _damageDealt = 0;
};
