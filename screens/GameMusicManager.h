#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "foundation/MonoSingleton.h"
#include "screens/GameMusic.h"

// The menu and battle music and the win and loss jingles, on the engine's music channel, while
// the player's music setting is on; App keeps it as its child. Every clip of the resource
// folder "Music" is loaded at creation, by clip name.
class GameMusicManager final : public MonoSingleton<GameMusicManager> {
 public:
  using GameMusic = ::GameMusic;

  static constexpr float kFade = 0.5f;

  void Init() override;

  // Forgets the battle music and plays "musicMenu", looping.
  void PlayMusicMenu();
  // Nothing when music is the current battle music; else plays its clip (None stops everything)
  // and remembers it. With music off only None is remembered, so switching music on later
  // still starts the battle music.
  void PlayGameMusic(GameMusic music);
  void PlayMusicBattle() { PlayGameMusic(GameMusic::Battle); }
  void PlayMusicBattleBoss() { PlayGameMusic(GameMusic::BattleBoss); }
  void PlayBattleWin() { PlayGameMusic(GameMusic::BattleWin); }
  void PlayBattleLost() { PlayGameMusic(GameMusic::BattleLost); }

  // Music off: nothing. A known clip starts as the music (volume 1, fading in and out over
  // 0.5 s, replacing the current one); an unknown one logs a warning.
  void PlayMusic(std::string_view assetName, bool looping);
  // Music off or an unknown clip: nothing. Else the last music started stops and the clip plays
  // once on the channel's sound side.
  void PlayJingle(std::string_view assetName);
  // Forgets the battle music and stops everything on the music channel.
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  // The player's music setting; off while there is no player.
  bool IsMusicOn() const;

  GameMusic currentMusic() const { return _currentGameMusic; }

  void OnApplicationPause(bool paused) override;

 private:
  std::map<std::string, engine::AudioClipPtr, std::less<>> _musics;
  GameMusic _currentGameMusic = GameMusic::None;
  int _lastAudioIdPlayed = 0;
};
