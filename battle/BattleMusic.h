#pragma once

#include <cstdint>
#include <memory>

// The battle's music, through the game music manager: the battle music at the start and the
// lost jingle when the hero is dead at the end. The screens put theirs in place with Set; until
// then PlainBattleMusic records what it was told. Kept per run of the engine.
class BattleMusic {
 public:
  // The same values as the game music manager's.
  enum class GameMusic : int32_t {
    None = 0,
    Battle = 1,
    BattleBoss = 2,
    BattleWin = 3,
    BattleLost = 4
  };

  virtual ~BattleMusic() = default;

  // GameMusicManager.PlayGameMusic: nothing when music is the current battle music; else plays
  // it (None stops every sound) and remembers it.
  virtual void PlayGameMusic(GameMusic music) = 0;

  static BattleMusic& Current();
  // Null puts the plain one back.
  static void Set(std::unique_ptr<BattleMusic> music);
};
