#pragma once

#include <vector>

#include "battle/BattleMusic.h"

// The battle music at its least: it keeps the manager's rule (a repeat of the current music
// does nothing) and records every music it played.
class PlainBattleMusic final : public BattleMusic {
 public:
  void PlayGameMusic(GameMusic music) override;

  GameMusic Playing = GameMusic::None;
  std::vector<GameMusic> Played;
};
