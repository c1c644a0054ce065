/*
 * Starts the run, holds until the pre-move is over, then calls OnMoving each update until the
 * target is reached. StateMovingPost takes over after the last step.
 */
#include "battle/StateMoving.h"

#include "battle/Character.h"
#include "battle/CharacterStateMessage.h"
#include "battle/StateDamaged.h"
#include "battle/StateMovingPost.h"

void StateMoving::OnStateEnter(Character& character) {
  character.IsMoving = true;
  character.LookAt(character.MoveToPos);
  character.OnPreMove();
  character.Play(character.IsMonster() && character.IsUnderwater() ? AnimationState::RunUnderwater
                                                                   : AnimationState::Run);
}

void StateMoving::OnStateUpdate(Character& character) {
  if (!character.IsPreMoveOver()) return;
  if (!character.HasReachTarget()) {
    character.OnMoving();
    return;
  }
  // IsMoving is read again after this call; if it is cleared by then, no next step is asked for.
  character.OnTargetReached();
  // A path with a further step walks on in this state; the hero ends every walk here.
  if (!character.IsMoving || (character.MaybeProcessNextMovement() && !character.IsHero())) return;
  character.SetPositionAtTarget();
  character.FSM->GoToState(character, StateMovingPost::Instance());
}

// IsMoving and the walk target are left as they are: StateMovingPost clears them on its own exit,
// and after a hit StateIdle walks on if HasTargetPos still holds.
void StateMoving::OnStateExit(Character& /*character*/) {}

void StateMoving::OnMessage(const CharacterStateMessage& message) {
  if (dynamic_cast<const CharacterDamageTaken*>(&message) && message.To && message.To->FSM)
    message.To->FSM->GoToState(*message.To, StateDamaged::Instance());
}
