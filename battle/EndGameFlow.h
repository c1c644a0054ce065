#pragma once

#include <vector>

#include "battle/IGameAnimationFlow.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameController;

// The end of a battle before its result is written: 0.75 s, then "GAME OVER" held 2 s after a
// defeat, or the hero's win pose (unless petrified) and "LEVEL\nCOMPLETED!" held 1.65 s.
class EndGameFlow final : public engine::Component, public IGameAnimationFlow {
 public:
  static constexpr float KnightDuration = 3.35f;
  static constexpr float StartDelay = 0.75f;
  static constexpr float GameOverHold = 2.0f;
  static constexpr float CompletedHold = 1.65f;

  // A new object "EndGameFlow" under parent with the flow on it.
  static EndGameFlow* Create(GameController& gameController, engine::Object& parent);

  bool Finished() const override { return _isFinished; }
  // Keeps the monsters (a snapshot of the battle's at the start).
  void StartFlow(std::vector<Monster*> monsters) override;
  const std::vector<engine::Ref<Monster>>& Monsters() const { return _monsters; }

 private:
  engine::Routine FlowRoutine();

  bool _isFinished = false;
  std::vector<engine::Ref<Monster>> _monsters;
  engine::Ref<GameController> _gameController;
};
