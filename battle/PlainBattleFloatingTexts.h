#pragma once

#include <string>
#include <vector>

#include "battle/BattleFloatingTexts.h"

// The floating texts at their least: each growing text is recorded with the game time it was
// asked for, and no object is made; the manager's Init is counted with what it was given.
class PlainBattleFloatingTexts final : public BattleFloatingTexts {
 public:
  struct Text {
    std::string text;
    engine::Vec3 position;
    engine::Color colour;
    float time = 0;  // engine::Time::time() when it was asked for
  };

  engine::Object* CreateScaleUp(std::string_view text, engine::Vec3 position,
                                engine::Color colour) override;
  void InitManager(engine::Object& owner, GameEvents& gameEvents, CharacterEvents& characterEvents,
                   GameState& gameState) override;

  std::vector<Text> Texts;
  int ManagerInits = 0;
  GameEvents* Events = nullptr;
  CharacterEvents* FigureEvents = nullptr;
  GameState* State = nullptr;
};
