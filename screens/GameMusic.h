/*
 * Lists the battle music states that GameMusicManager compares and remembers.
 */
#pragma once

#include <cstdint>

enum class GameMusic : int32_t {
  None = 0,
  Battle = 1,
  BattleBoss = 2,
  BattleWin = 3,
  BattleLost = 4
};
