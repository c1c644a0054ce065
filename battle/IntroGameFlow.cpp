/*
 * Plays the intro as a coroutine: StartFlow launches it, and both of its ways out set _isFinished,
 * which the polling side waits for.
 */
#include "battle/IntroGameFlow.h"

#include "battle/BattleIntroPanel.h"
#include "battle/GameController.h"
#include "battle/GameState.h"
#include "engine/core/Log.h"

IntroGameFlow* IntroGameFlow::Create(GameController& gameController, engine::Object& parent) {
  auto* flow = engine::Object::Create("IntroGameFlow", &parent)->AddComponent<IntroGameFlow>();
  flow->_gameController = &gameController;
  return flow;
}

void IntroGameFlow::StartFlow(std::vector<Monster*> /*monsters*/) { StartCoroutine(FlowRoutine()); }

engine::Routine IntroGameFlow::FlowRoutine() {
  co_await engine::WaitForSeconds(StartDelay);
  // Resolved only after the wait, since the controller may have gone meanwhile; the flow then
  // finishes without a panel instead of leaving its poller waiting.
  GameController* controller = _gameController.get();
  if (!controller || !controller->State().IsObjectiveWaveBased()) {
    engine::Log::Warning("This mode is missing a intro text...");
    _isFinished = true;
    co_return;
  }
  BattleIntroPanel& panel = BattleIntroPanel::Current();
  panel.StartAnim(controller->State().ChestUnlocked());
  // Checked from this very frame on.
  while (!panel.IsAnimOver()) co_await engine::NextFrame();
  _isFinished = true;
}
