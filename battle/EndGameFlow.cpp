/*
 * Plays the closing message of a battle as one coroutine and then raises the flag that Finished
 * reports. The monsters given to StartFlow are kept as refs for readers of Monsters; the routine
 * does not use them.
 */
#include "battle/EndGameFlow.h"

#include "battle/BattleFloatingTexts.h"
#include "battle/Character.h"
#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/Monster.h"

EndGameFlow* EndGameFlow::Create(GameController& gameController, engine::Object& parent) {
  auto* flow = engine::Object::Create("EndGameFlow", &parent)->AddComponent<EndGameFlow>();
  flow->_gameController = &gameController;
  return flow;
}

void EndGameFlow::StartFlow(std::vector<Monster*> monsters) {
  _monsters.clear();
  for (Monster* monster : monsters) _monsters.emplace_back(monster);
  StartCoroutine(FlowRoutine());
}

engine::Routine EndGameFlow::FlowRoutine() {
  co_await engine::WaitForSeconds(StartDelay);
  // Read after the delay, so the hero's state at that moment decides the message.
  GameController* controller = _gameController.get();
  Character* hero = controller ? controller->State().CurrentHero() : nullptr;
  constexpr engine::Vec3 position{0, 3, -8};
  if (hero && hero->IsDead()) {
    BattleFloatingTexts::Current().CreateScaleUp("GAME OVER", position, engine::Color::white());
    co_await engine::WaitForSeconds(GameOverHold);
  } else {
    // Without a hero the completed text still appears, just with no pose.
    if (hero && !hero->IsPetrified()) hero->Play(AnimationState::IdleWeaponFound);
    BattleFloatingTexts::Current().CreateScaleUp("LEVEL\nCOMPLETED!", position,
                                                 engine::Color::white());
    co_await engine::WaitForSeconds(CompletedHold);
  }
  // Reached 2.75 s after the start on a defeat (0.75 + 2) and 2.4 s otherwise (0.75 + 1.65).
  _isFinished = true;
}
