/*
 * Holds the one current state of a battle and hands it both the frame updates and the hub's
 * messages; the states themselves choose the next one by calling back into GoToState.
 */
#include "battle/GameStateMachine.h"

#include "battle/GameController.h"
#include "battle/GameStates.h"
#include "engine/core/Time.h"
#include "progression/GameEvents.h"

GameStateMachine::GameStateMachine(GameController& gameController)
    : _gameEvents(gameController.Events()), _gameController(gameController) {
  _gameEvents.GameStateMessageEvent.Add(this, &GameStateMachine::OnGameStateMessage);
}

GameStateMachine::~GameStateMachine() {
  _gameEvents.GameStateMessageEvent.Remove(this, &GameStateMachine::OnGameStateMessage);
}

void GameStateMachine::OnReady() { GoToState(_gameController, GameStateIntro::Instance()); }

void GameStateMachine::Update(GameController& gameController) {
  TimeInState += engine::Time::deltaTime();
  if (_currentState) _currentState->OnStateUpdate(gameController);
}

void GameStateMachine::GoToState(GameController& gameController, IGameState& nextState) {
  // Keeps late messages or updates from restarting a battle that is over.
  if (_currentState == &GameStateEnded::Instance() && &nextState != &GameStateIntro::Instance())
    return;
  if (_currentState == &nextState) return;
  if (_currentState) _currentState->OnStateExit(gameController);
  TimeInState = 0;
  // Set before the enter call, so a move made inside that enter exits this state and leaves its
  // own target as the current one.
  _currentState = &nextState;
  nextState.OnStateEnter(gameController);
}

void GameStateMachine::OnGameStateMessage(const GameStateMessage& message) {
  if (_currentState) _currentState->OnMessage(_gameController, message);
}
