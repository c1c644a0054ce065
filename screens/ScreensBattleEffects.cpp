/*
 * Gives the owner object a GameFXManager and hands it the common effects, event hubs and camera of
 * this battle.
 */
#include "screens/ScreensBattleEffects.h"

#include "engine/core/Object.h"
#include "screens/GameFXManager.h"

void ScreensBattleEffects::Setup(engine::Object& owner, CommonFXManager* commonFxManager,
                                 GameEvents& gameEvents, CharacterEvents& characterEvents,
                                 engine::Camera* camera) {
  owner.AddComponent<GameFXManager>()->Setup(commonFxManager, gameEvents, characterEvents, camera);
}
