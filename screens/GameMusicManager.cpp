#include "screens/GameMusicManager.h"

void GameMusicManager::PlayMusicMenu() {
  _currentMusic = GameMusic::None;
  _lastRequested = "musicMenu";
}

void GameMusicManager::PlayGameMusic(GameMusic music) {
  if (music == _currentMusic) return;
  switch (music) {
    case GameMusic::None:
      _lastRequested.clear();
      break;
    case GameMusic::Battle:
      _lastRequested = "musicBattle";
      break;
    case GameMusic::BattleBoss:
      _lastRequested = "musicBattleBoss";
      break;
    case GameMusic::BattleWin:
      _lastRequested = "musicWinBattle";
      break;
    case GameMusic::BattleLost:
      _lastRequested = "musicBattleLost";
      break;
  }
  _currentMusic = music;
}
