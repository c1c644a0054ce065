#pragma once

#include "engine/core/Ref.h"
#include "screens/HomeBattle.h"

class GameController;

// The home screens' battle over the scene's GameController: each call goes to the controller
// while it lives; once the scene that held it is gone the calls do nothing (and the queries
// answer as a controller that was never made ready).
class GameControllerHomeBattle final : public HomeBattle {
 public:
  explicit GameControllerHomeBattle(GameController& controller);
  ~GameControllerHomeBattle() override;

  void Create() override;
  void SetLevel(std::unique_ptr<LevelData> level) override;
  void SetReadyToStart() override;
  bool IsReadyToStart() const override;
  void StartGame() override;
  GameState* State() override;
  ::CharacterEvents* CharacterEvents() override;
  ::Hero* Hero() override;

 private:
  engine::Ref<GameController> _controller;
};
