#pragma once

#include "battle/IGameAnimationFlow.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameController;

// The intro before the first wave: after 0.25 s it plays the HUD's intro panel (a level that is
// not wave-based has none and finishes there) and finishes in the first frame the panel reports
// its animation over.
class IntroGameFlow final : public engine::Component, public IGameAnimationFlow {
 public:
  static constexpr float StartDelay = 0.25f;

  // A new object "IntroGameFlow" under parent with the flow on it.
  static IntroGameFlow* Create(GameController& gameController, engine::Object& parent);

  bool Finished() const override { return _isFinished; }
  // The monsters are not used.
  void StartFlow(std::vector<Monster*> monsters) override;

 private:
  engine::Routine FlowRoutine();

  bool _isFinished = false;
  engine::Ref<GameController> _gameController;
};
