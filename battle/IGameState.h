#pragma once

class GameController;
class GameStateMessage;

// One state of the game state machine: a stateless singleton acting on the controller it is
// given.
class IGameState {
 public:
  virtual ~IGameState() = default;
  virtual void OnStateEnter(GameController& gameController) = 0;
  virtual void OnStateUpdate(GameController& gameController) = 0;
  virtual void OnStateExit(GameController& gameController) = 0;
  virtual void OnMessage(GameController& gameController, const GameStateMessage& message) = 0;
  // For logs and tests.
  virtual const char* Name() const = 0;
};
