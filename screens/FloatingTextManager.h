#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Character;
class CharacterEvents;
class GameEvents;
class GameState;
class LevelData;
class WeaponData;

// Turns battle events into floating texts: damage numbers, heal numbers spread out in time and
// the number of waves still to come. A component on the battle controller's object; it lives
// and dies with the hubs it hears, so it never unsubscribes.
class FloatingTextManager final : public engine::Component {
 public:
  // Heal texts are at least this far apart (real time).
  static constexpr float kHealSlot = 0.3f;
  static constexpr engine::Vec3 kAnnouncementPosition{0, 3, -8};

  void Init(GameEvents& gameEvents, CharacterEvents& characterEvents, GameState& gameState);

  void OnDamaged(Character* attacker, Character* defender, WeaponData* weapon, int damage);
  void OnHealed(Character* character, int healAmount);
  void OnWaveStarted();
  float lastHealingEndTime() const { return _lastHealingEndTime; }

 private:
  void OnLevelFinished(LevelData* /*level*/) {}
  void OnDodged(Character* /*attacker*/, Character* /*defender*/, engine::Vec3 /*at*/) {}

  GameEvents* _gameEvents = nullptr;
  CharacterEvents* _characterEvents = nullptr;
  engine::Ref<GameState> _gameState;
  float _lastHealingEndTime = 0;
};
