#pragma once

#include <vector>

#include "battle/CharacterAttackingPhase.h"
#include "engine/core/Ref.h"

class Bomb;
class GameEvents;
class GridCircle;
class WeaponShape;

// The hero's bomb weapon: one bomb per band of the shape, dropped 0.42 s apart from the air onto
// the two cells under the band's drop pivots. The hero stays idle; the phase is over once every
// bomb has landed.
class CharacterAttackingPhaseBomb final : public CharacterAttackingPhase {
 public:
  static constexpr float DropInterval = 0.42f;
  static constexpr float FallDuration = 0.22f;
  static constexpr float DropHeight = 1.35f;
  static constexpr float LandingOffsetY = 0.25f;

  // What the battle controller does with the bombs: keeps them, and checks them against the
  // monsters when one lands.
  class BombField {
   public:
    virtual ~BombField() = default;
    virtual void AddBomb(Bomb& bomb) = 0;
    virtual void CheckBombCollision() = 0;
  };

  CharacterAttackingPhaseBomb& Init(BombField& gameController, Character& character,
                                    WeaponShape& weaponShape, GridCircle& grid,
                                    GameEvents* gameEvents);
  bool IsOver() const override { return CharacterAttackingPhase::IsOver() && _areBombHandled; }
  void OnBombLanding(Bomb& bomb);
  const std::vector<engine::Ref<Bomb>>& Bombs() const { return _bombs; }

 private:
  bool _areBombHandled = false;
  BombField* _gameController = nullptr;
  GameEvents* _gameEvents = nullptr;
  std::vector<engine::Ref<Bomb>> _bombs;
};
