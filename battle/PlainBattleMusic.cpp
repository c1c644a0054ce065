/*
 * Logs changes of music, not requests: asking for A, A, B, A records A, B, A when A isn't already
 * playing.
 */
#include "battle/PlainBattleMusic.h"

#include "battle/BattleSeam.h"

BattleMusic& BattleMusic::Current() { return BattleSeam<BattleMusic, PlainBattleMusic>::Current(); }

void BattleMusic::Set(std::unique_ptr<BattleMusic> music) {
  BattleSeam<BattleMusic, PlainBattleMusic>::Set(std::move(music));
}

void PlainBattleMusic::PlayGameMusic(GameMusic music) {
  if (music == Playing) return;
  Playing = music;
  Played.push_back(music);
}
