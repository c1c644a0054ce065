/*
 * Starts the post-move routine and goes idle when it is over. The target is reset on exit because
 * StateIdle would otherwise start walking again.
 */
#include "battle/StateMovingPost.h"

#include "battle/Character.h"
#include "battle/StateIdle.h"

void StateMovingPost::OnStateEnter(Character& character) { character.OnPostMove(); }

void StateMovingPost::OnStateUpdate(Character& character) {
  if (character.IsPostMoveOver()) character.FSM->GoToState(character, StateIdle::Instance());
}

void StateMovingPost::OnStateExit(Character& character) {
  character.ResetMovingTarget();
  character.IsMoving = false;
}

void StateMovingPost::OnMessage(const CharacterStateMessage& /*message*/) {}
