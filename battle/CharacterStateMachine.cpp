/*
 * Drives a figure through shared state objects, passing each frame and each message on to the
 * current one. A switch has a fixed order: the old state exits, the new one becomes current with
 * its clock at zero, then it is entered, so its enter code already finds itself as the current
 * state.
 */
#include "battle/CharacterStateMachine.h"

#include "battle/Character.h"
#include "battle/CharacterStateMessage.h"
#include "battle/ICharacterState.h"
#include "battle/StateAttacking.h"
#include "battle/StateIdle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

CharacterStateMachine::CharacterStateMachine(Character& character) {
  GoToState(character, StateIdle::Instance());
}

void CharacterStateMachine::GoToState(Character& character, ICharacterState& nextState) {
  if (&nextState == _currentState && &nextState != &StateAttacking::Instance())
    engine::Log::Warning("Re-entering the same state... " + nextState.ToString());
  // Null only on the constructor's first switch, when there is nothing to leave.
  if (_currentState) _currentState->OnStateExit(character);
  _currentState = &nextState;
  TimeInState = 0;
  nextState.OnStateEnter(character);
}

void CharacterStateMachine::Update(Character& character) {
  TimeInState += engine::Time::deltaTime();
  if (_currentState) _currentState->OnStateUpdate(character);
}

void CharacterStateMachine::OnMessage(const CharacterStateMessage& message) {
  if (dynamic_cast<const CharacterAttackBegin*>(&message)) {
    if (_currentState != &StateIdle::Instance() && _currentState != &StateAttacking::Instance())
      engine::Log::Warning(
          "This character is starting an attack while not being in IDLE/ATTACKING state: " +
          (_currentState ? _currentState->ToString() : std::string("none")));
    // The sender's machine may be this very one; then the attacking state, just entered, receives
    // the message below.
    if (Character* attacker = message.From; attacker && attacker->FSM)
      attacker->FSM->GoToState(*attacker, StateAttacking::Instance());
  }
  if (_currentState) _currentState->OnMessage(message);
}
