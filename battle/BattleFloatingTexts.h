#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Object;
}
class CharacterEvents;
class GameEvents;
class GameState;

// The battle's floating texts: a growing text the battle shows itself ("TURN LOST!",
// "GAME OVER", "LEVEL\nCOMPLETED!", at (0, 3, -8) in white), and the floating text manager the
// controller adds to its object for the texts the battle's notifications raise. The screens put
// theirs in place with Set; until then PlainBattleFloatingTexts records what it was told. Kept
// per run of the engine.
class BattleFloatingTexts {
 public:
  virtual ~BattleFloatingTexts() = default;

  // FloatingText.CreateScaleUp: a text from the template "FloatingText" at position in colour,
  // playing its growing animation. Returns its object; null when none could be made.
  virtual engine::Object* CreateScaleUp(std::string_view text, engine::Vec3 position,
                                        engine::Color colour) = 0;
  // Adds a FloatingTextManager to owner and runs its Init(gameEvents, characterEvents,
  // gameState): it listens to the level-finished and wave-started notifications and to the
  // figures' damaged, dodged and healed ones (the wave text reads GetWaveIndex,
  // GetWaveRemainingCount and IsObjectiveWaveBased of the record). The three outlive owner's
  // components.
  virtual void InitManager(engine::Object& owner, GameEvents& gameEvents,
                           CharacterEvents& characterEvents, GameState& gameState) = 0;

  static BattleFloatingTexts& Current();
  // Null puts the plain one back.
  static void Set(std::unique_ptr<BattleFloatingTexts> texts);
};
