#pragma once

class Character;
class CharacterStateMessage;
class ICharacterState;

// A figure's own state machine: which pose it shows and when it walks, attacks, reels from a
// hit, dies or comes back. Advanced once a frame by its figure.
class CharacterStateMachine final {
 public:
  // Enters the idle state at once.
  explicit CharacterStateMachine(Character& character);

  // Exits the current state and enters nextState (re-entering the current one warns, unless it
  // is the attacking state).
  void GoToState(Character& character, ICharacterState& nextState);
  void Update(Character& character);
  void OnMessage(const CharacterStateMessage& message);

  ICharacterState* CurrentState() const { return _currentState; }
  float TimeInState = 0;

 private:
  ICharacterState* _currentState = nullptr;
};
