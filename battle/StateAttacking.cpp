/*
 * Keeps IsAttacking set for as long as the state lasts and chooses the pose before OnAttacking
 * runs. Updates and messages do nothing here, so the change to another state has to come from
 * elsewhere.
 */
#include "battle/StateAttacking.h"

#include "battle/Character.h"

void StateAttacking::OnStateEnter(Character& character) {
  character.IsAttacking = true;
  // Bare hands share the melee pose.
  if (!character.HasWeapon() || character.IsMeleeWeapon())
    character.Play(AnimationState::Jump);
  else if (character.IsRangedWeapon())
    character.Play(AnimationState::JumpRanged);
  else if (character.IsBombWeapon())
    character.Play(AnimationState::Idle);
  character.OnAttacking();
}

void StateAttacking::OnStateUpdate(Character& /*character*/) {}

void StateAttacking::OnStateExit(Character& character) { character.IsAttacking = false; }

void StateAttacking::OnMessage(const CharacterStateMessage& /*message*/) {}
