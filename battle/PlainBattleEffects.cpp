/*
 * Keeps what the latest Setup call was given as plain pointers, without owning them, so they can
 * be read back later; a repeated call overwrites them while the count keeps rising.
 */
#include "battle/PlainBattleEffects.h"

#include "battle/BattleSeam.h"

BattleEffects& BattleEffects::Current() {
  return BattleSeam<BattleEffects, PlainBattleEffects>::Current();
}

void BattleEffects::Set(std::unique_ptr<BattleEffects> effects) {
  BattleSeam<BattleEffects, PlainBattleEffects>::Set(std::move(effects));
}

void PlainBattleEffects::Setup(engine::Object& owner, CommonFXManager* commonFxManager,
                               GameEvents& gameEvents, CharacterEvents& characterEvents,
                               engine::Camera* camera) {
  ++SetupCalls;
  Owner = &owner;
  CommonFx = commonFxManager;
  Events = &gameEvents;
  FigureEvents = &characterEvents;
  Camera = camera;
}
