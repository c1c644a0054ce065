#include "battle/StateDead.h"

#include "battle/Character.h"
#include "battle/CharacterStateMessage.h"
#include "battle/CharacterVisual.h"
#include "battle/StateIdle.h"
#include "engine/core/Time.h"

void StateDead::OnStateEnter(Character& character) {
  // Whatever slowed the battle down for the blow, death plays at normal speed; tweens on game
  // time follow the engine's scale.
  engine::Time::SetTimeScale(1);
  if (CharacterVisual* visual = character.Visual()) visual->ApplyDefaultSkin();
  character.Play(AnimationState::Death);
  character.OnDead();
}

void StateDead::OnStateUpdate(Character& /*character*/) {}

void StateDead::OnStateExit(Character& /*character*/) {}

void StateDead::OnMessage(const CharacterStateMessage& message) {
  if (dynamic_cast<const CharacterHealed*>(&message) && message.To && message.To->FSM)
    message.To->FSM->GoToState(*message.To, StateIdle::Instance());
}
