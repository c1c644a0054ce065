/*
 * Forwards the home screen's battle calls to a GameController that it refers to but doesn't own.
 * The controller is looked up on each call: once it is gone, commands do nothing and queries
 * return false or null.
 */
#include "screens/GameControllerHomeBattle.h"

#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/Hero.h"
#include "progression/LevelData.h"

GameControllerHomeBattle::GameControllerHomeBattle(GameController& controller)
    : _controller(&controller) {}

GameControllerHomeBattle::~GameControllerHomeBattle() = default;

void GameControllerHomeBattle::Create() {
  if (GameController* c = _controller.get()) c->Create();
}

// Ownership passes to the controller; without one, the level is destroyed with the parameter.
void GameControllerHomeBattle::SetLevel(std::unique_ptr<LevelData> level) {
  if (GameController* c = _controller.get()) c->SetLevel(std::move(level));
}

void GameControllerHomeBattle::SetReadyToStart() {
  if (GameController* c = _controller.get()) c->SetReadyToStart();
}

bool GameControllerHomeBattle::IsReadyToStart() const {
  const GameController* c = _controller.get();
  return c && c->IsReadyToStart();
}

void GameControllerHomeBattle::StartGame() {
  if (GameController* c = _controller.get()) c->StartGame();
}

// The controller hands out its state by reference, so IsCreated is tested first and null stands
// for a battle not yet created.
GameState* GameControllerHomeBattle::State() {
  GameController* c = _controller.get();
  return c && c->IsCreated() ? &c->State() : nullptr;
}

::CharacterEvents* GameControllerHomeBattle::CharacterEvents() {
  GameController* c = _controller.get();
  return c && c->IsCreated() ? &c->CharacterEvents() : nullptr;
}

::Hero* GameControllerHomeBattle::Hero() {
  GameController* c = _controller.get();
  return c && c->IsCreated() ? c->Hero() : nullptr;
}
