#pragma once

#include <string>

#include "foundation/MonoSingleton.h"
#include "screens/GameMusic.h"

// Menu and battle music; App keeps it as its child. The start-up part: which music is asked for.
// Playing the clips goes through the sound player, which comes with the sound work.
class GameMusicManager final : public MonoSingleton<GameMusicManager> {
 public:
  // Forgets the battle music and asks for "musicMenu".
  void PlayMusicMenu();
  // Nothing when music is the current battle music; else asks for its clip and remembers it.
  void PlayGameMusic(GameMusic music);

  GameMusic currentMusic() const { return _currentMusic; }
  // The last clip asked for ("" when the last request stopped every sound).
  const std::string& lastRequested() const { return _lastRequested; }

 private:
  GameMusic _currentMusic = GameMusic::None;
  std::string _lastRequested;
};
