/*
 * Picks an idle animation on entry, then waits for a walk target or a damage message to move the
 * character to another state.
 */
#include "battle/StateIdle.h"

#include "battle/Character.h"
#include "battle/CharacterStateMessage.h"
#include "battle/StateDamaged.h"
#include "battle/StateMoving.h"

void StateIdle::OnStateEnter(Character& character) {
  if (character.Surprised) {
    character.Play(AnimationState::IdleSurprised);
  } else {
    AnimationState anim = character.GetIdleAnimId();
    // Petrified figures keep their own idle animation even after a finished level, and Surprised
    // outranks both.
    if (character.HasFinishedLevel && !character.IsPetrified())
      anim = AnimationState::IdleWeaponFound;
    character.Play(anim);
  }
  character.IsIdle = true;
}

void StateIdle::OnStateUpdate(Character& character) {
  if (character.HasTargetPos()) character.FSM->GoToState(character, StateMoving::Instance());
}

void StateIdle::OnStateExit(Character& character) { character.IsIdle = false; }

void StateIdle::OnMessage(const CharacterStateMessage& message) {
  // Other message types, or a receiver without a state machine, are ignored.
  if (dynamic_cast<const CharacterDamageTaken*>(&message) && message.To && message.To->FSM)
    message.To->FSM->GoToState(*message.To, StateDamaged::Instance());
}
