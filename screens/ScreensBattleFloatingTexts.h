#pragma once

#include "battle/BattleFloatingTexts.h"

// The battle's floating texts as the screens make them: FloatingText's growing text and a
// FloatingTextManager on the controller's object.
class ScreensBattleFloatingTexts final : public BattleFloatingTexts {
 public:
  engine::Object* CreateScaleUp(std::string_view text, engine::Vec3 position,
                                engine::Color colour) override;
  void InitManager(engine::Object& owner, GameEvents& gameEvents, CharacterEvents& characterEvents,
                   GameState& gameState) override;
};
