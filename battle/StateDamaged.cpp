/*
 * Plays the hit reaction, then leaves by itself for StateDead or StateIdle. The flags that
 * describe the hit hold until the exit clears them.
 */
#include "battle/StateDamaged.h"

#include "battle/Character.h"
#include "battle/StateDead.h"
#include "battle/StateIdle.h"

void StateDamaged::OnStateEnter(Character& character) {
  character.IsReceivingDamage = true;
  // Petrification outranks a critical hit in the choice of animation.
  if (character.IsPetrified())
    character.Play(AnimationState::DamagedPetrified);
  else if (character.IsReceivingCriticalDamage)
    character.Play(AnimationState::DamagedBig);
  else
    character.Play(AnimationState::Damaged);
  character.OnDamageTaken(0);
}

void StateDamaged::OnStateUpdate(Character& character) {
  const bool dead = character.IsDead();
  // Death cuts the reaction short; otherwise TimeInState has to reach the full duration.
  if (character.FSM->TimeInState >= Character::DamagedAnimDuration || dead)
    character.FSM->GoToState(character, dead ? static_cast<ICharacterState&>(StateDead::Instance())
                                             : StateIdle::Instance());
}

void StateDamaged::OnStateExit(Character& character) {
  character.IsReceivingDamage = false;
  character.IsReceivingCriticalDamage = false;
  character.IsDamageResistant = false;
}

void StateDamaged::OnMessage(const CharacterStateMessage& /*message*/) {}
