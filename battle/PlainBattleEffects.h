#pragma once

#include "battle/BattleEffects.h"

// The battle effects at their least: Setup is counted with what it was given; nothing plays.
class PlainBattleEffects final : public BattleEffects {
 public:
  void Setup(engine::Object& owner, CommonFXManager* commonFxManager, GameEvents& gameEvents,
             CharacterEvents& characterEvents, engine::Camera* camera) override;

  int SetupCalls = 0;
  engine::Object* Owner = nullptr;
  CommonFXManager* CommonFx = nullptr;
  GameEvents* Events = nullptr;
  CharacterEvents* FigureEvents = nullptr;
  engine::Camera* Camera = nullptr;
};
