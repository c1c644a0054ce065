#pragma once

#include <memory>

namespace engine {
class Camera;
class Object;
}  // namespace engine
class CharacterEvents;
class CommonFXManager;
class GameEvents;

// The battle's effects manager as the battle controller sees it. The screens put theirs in place
// with Set; until then PlainBattleEffects records what it was told. Kept per run of the engine.
class BattleEffects {
 public:
  virtual ~BattleEffects() = default;

  // Adds a GameFXManager to owner and runs its Setup(commonFxManager, gameEvents,
  // characterEvents, camera): it listens to the level-finished, loot drop, loot pick-up, weapon
  // rotation started and stopped, monster spawned, moved and expelled, bomb explosion and bomb
  // drop notifications and to the figures' projectile-landed, damaged, healed and sipped ones.
  // commonFxManager is App's FXManager and camera the battle camera; either may be null (no
  // App, no camera in the scene). The hubs outlive owner's components.
  virtual void Setup(engine::Object& owner, CommonFXManager* commonFxManager,
                     GameEvents& gameEvents, CharacterEvents& characterEvents,
                     engine::Camera* camera) = 0;

  static BattleEffects& Current();
  // Null puts the plain one back.
  static void Set(std::unique_ptr<BattleEffects> effects);
};
