/*
 * Every handler is empty, so this state changes nothing on a character and never leaves by itself.
 */
#include "battle/StateDodged.h"

void StateDodged::OnStateEnter(Character& /*character*/) {}

void StateDodged::OnStateUpdate(Character& /*character*/) {}

void StateDodged::OnStateExit(Character& /*character*/) {}

void StateDodged::OnMessage(const CharacterStateMessage& /*message*/) {}
