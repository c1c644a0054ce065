#pragma once

#include "battle/BattleEffects.h"

// The battle's effects as the screens make them: a GameFXManager on the controller's object.
class ScreensBattleEffects final : public BattleEffects {
 public:
  void Setup(engine::Object& owner, CommonFXManager* commonFxManager, GameEvents& gameEvents,
             CharacterEvents& characterEvents, engine::Camera* camera) override;
};
