#pragma once

class GameController;
class GameEvents;
class GameStateMessage;
class IGameState;

// Drives one battle round by round: advanced once per frame by its controller while the battle
// runs, fed with the messages raised on the battle's hub. No state until OnReady; Ended is
// final (only a move to Intro leaves it, and nothing makes one).
class GameStateMachine final {
 public:
  // Keeps the controller and its hub and listens to the hub's state messages.
  explicit GameStateMachine(GameController& gameController);
  ~GameStateMachine();
  GameStateMachine(const GameStateMachine&) = delete;
  GameStateMachine& operator=(const GameStateMachine&) = delete;

  // Moves to Intro.
  void OnReady();
  // Adds the frame's scaled delta to TimeInState, then updates the current state.
  void Update(GameController& gameController);
  // Nothing from Ended (unless to Intro) or to the current state; else the current state's
  // exit, TimeInState 0, the next state's enter. A move from inside an enter nests.
  void GoToState(GameController& gameController, IGameState& nextState);
  void OnGameStateMessage(const GameStateMessage& message);

  IGameState* CurrentState() const { return _currentState; }
  float TimeInState = 0;

 private:
  IGameState* _currentState = nullptr;
  GameEvents& _gameEvents;
  GameController& _gameController;
};
