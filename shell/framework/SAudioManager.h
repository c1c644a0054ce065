#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "shell/framework/SSingleton.h"

namespace engine {
class AudioSource;
}

// The shell's sound service on the persistent object "SPlayer": three players (music, which
// loops and ignores the listener pause; effects, which follow it; interface sounds, which
// ignore it), the music and sound switches kept in stored settings ("S_PREF_MUSIC_OPEN",
// "S_PREF_SOUND_OPEN", 1 when never set, saved at once on a change), repeat limits for
// sounds, and a glide of the music's pitch.
//
// It follows the player loop's running state: while the loop does not run (a shell dialog is
// open) and the sound switch is on, the listener pause is set, which holds the effects and every
// game source that does not ignore it. A pause it set is cleared when the loop runs again
// whatever the switch says by then, so turning sound off during a dialog never leaves the game
// silent.
class SAudioManager final : public SSingleton<SAudioManager> {
 public:
  static constexpr const char* S_PREF_MUSIC_OPEN = "S_PREF_MUSIC_OPEN";
  static constexpr const char* S_PREF_SOUND_OPEN = "S_PREF_SOUND_OPEN";

  struct TweenItem {
    bool running = false;
    float startValue = 1, endValue = 1, curValue = 1, duration = 0, passTime = 0;
  };
  struct LimitSoundItem {
    float passTime = 0;
    int count = 0;
    float duration = 0;
    int limit = 0;
  };

  // Clips by name through the shell's loader; a missing one logs an error.
  static void PlayMusic(const std::string& musicName);
  static void PlayMusic(const engine::AudioClipPtr& clip);
  static void StopMusic();
  static const std::string& currentMusicName();
  // Glides the music's pitch from where the last glide left it (1 at first) to value.
  static void MusicPitchTo(float value, float duration);

  static void PlaySound(const std::string& soundName);
  static void PlaySound(const engine::AudioClipPtr& clip);
  static void PlayUISound(const std::string& soundName);
  static void PlayUISound(const engine::AudioClipPtr& clip);
  // At most limit plays per key; one play is freed every duration seconds.
  static void PlaySoundLimit(const engine::AudioClipPtr& clip, const std::string& key,
                             float duration, int limit);
  static void PlaySoundLimit(const engine::AudioClipPtr& clip, float duration, int limit);
  static void PlaySoundLimit(const std::string& name, float duration, int limit);
  static void PlayUISoundLimit(const engine::AudioClipPtr& clip, const std::string& key,
                               float duration, int limit);
  static void PlayUISoundLimit(const engine::AudioClipPtr& clip, float duration, int limit);
  static void PlayUISoundLimit(const std::string& name, float duration, int limit);
  static bool AllowPlaySoundLimit(const std::string& key);
  static bool AllowPlaySoundLimit(const engine::AudioClipPtr& clip);
  static bool AllowPlayUISoundLimit(const std::string& key);
  static bool AllowPlayUISoundLimit(const engine::AudioClipPtr& clip);
  // A sound item of a UI package ("ui://Pkg/name"), played by the UI root.
  static void PlayUiPackageSound(const std::string& url);
  // Holds the music and sets the listener pause; Resume undoes both.
  static void Pause();
  static void Resume();

  bool isMusicOpen() const { return _isMusicOpen; }
  void SetIsMusicOpen(bool open);
  bool isSoundOpen() const { return _isSoundOpen; }
  void SetIsSoundOpen(bool open);

  engine::AudioSource& musicPlayer() const { return *_musicPlayer; }
  engine::AudioSource& soundPlayer() const { return *_soundPlayer; }
  engine::AudioSource& uiSoundPlayer() const { return *_uiSoundPlayer; }
  bool isMusicPlaying() const { return _isMusicPlaying; }
  bool isPause() const { return _isPause; }
  const TweenItem& musicPitchTween() const { return _musicPitchTween; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Init() override;
  void PlayMusicClip(const engine::AudioClipPtr& clip);
  void ApplySoundState();
  void OnRunningChange();
  bool PlayLimited(std::map<std::string, LimitSoundItem>& table, engine::AudioSource& player,
                   const engine::AudioClipPtr& clip, const std::string& key, float duration,
                   int limit);
  static bool Allow(const std::map<std::string, LimitSoundItem>& table, const std::string& key);
  static void Decay(std::map<std::string, LimitSoundItem>& table, float dt);

  engine::AudioSource* _musicPlayer = nullptr;
  engine::AudioSource* _soundPlayer = nullptr;
  engine::AudioSource* _uiSoundPlayer = nullptr;
  engine::AudioClipPtr _currentMusicClip;
  std::string _currentMusicName;
  bool _isMusicOpen = true;
  bool _isSoundOpen = true;
  TweenItem _musicPitchTween;
  std::map<std::string, LimitSoundItem> _limitSounds;
  std::map<std::string, LimitSoundItem> _uiLimitSounds;
  bool _isMusicPlaying = false;
  bool _isPause = false;
  bool _pausedForLoop = false;  // the listener pause is ours, set while the loop stands still
};
