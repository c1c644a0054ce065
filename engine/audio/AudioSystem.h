#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

// The per-engine sound state behind AudioSource, AudioListener and Music: voices, the one music
// stream, the listener's pause and volume, and the back end that mirrors them.
//
// Timing: once per frame (FramePhase::AfterLateUpdate) every running voice loses the frame's
// unscaled time (sound does not slow with the time scale), from the frame after it started; a voice
// without looping ends when its clip's length divided by its pitch has passed. Paused and held
// voices do not advance. Music without looping ends the same way.
//
// The listener pause holds every voice that does not ignore it, and the music; they go on from
// where they were when it clears. A voice started during the pause starts held.
class AudioSystem final : public EngineService {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  static AudioSystem& Get();  // the running engine's

  // Set before anything plays: a new back end knows nothing of voices already running.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Voices. Ids start at 1; 0 is "none".
  int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop,
                 bool ignoreListenerPause);
  void StopVoice(int voice);
  void SetVoicePaused(int voice, bool paused);
  void SetVoiceVolume(int voice, float volume);
  // A playing voice goes on at the new speed: what is left of the clip plays at this pitch.
  void SetVoicePitch(int voice, float pitch);
  bool IsVoiceAlive(int voice) const;  // started and not ended or stopped (paused counts)
  size_t voiceCount() const { return voices_.size(); }

  // Listener.
  void SetListenerPause(bool pause);
  bool listenerPause() const { return listenerPause_; }
  void SetListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }

  // Music stream. Ids start at 1 and are never reused.
  int PlayMusic(const AudioClip& clip, float volume, bool loop, float fadeIn, float fadeOut);
  bool StopMusic(int music, float fadeOut);
  bool StopMusic(int music);  // with the fade-out given at its start
  int currentMusic() const { return music_ ? music_->id : 0; }
  void SetMusicPaused(bool paused);
  bool musicPaused() const { return music_ && music_->paused; }

  // Sounds played on the music channel's sound side (Music::PlaySound), reached by its StopAll,
  // PauseAll and ResumeAll.
  int PlayChannelSound(const AudioClip& clip, float volume);
  void StopChannelSounds();
  void SetChannelSoundsPaused(bool paused);

  // Advances voices and music by dt seconds; the frame hook calls it with the unscaled delta.
  void Tick(double dt);

 private:
  struct Voice {
    int id = 0;
    double remaining = 0;  // seconds of playback left
    double period = 0;     // one pass of the clip at this pitch
    double length = 0;     // the clip's length at pitch 1
    float pitch = 1;
    bool loop = false;
    bool paused = false;  // by its owner
    bool held = false;    // by the listener pause
    bool ignoreListenerPause = false;
    int64_t startFrame = 0;
    bool running() const { return !paused && !held; }
  };
  Voice* FindVoice(int voice);
  const Voice* FindVoice(int voice) const;

  Engine& engine_;
  int hook_ = -1;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  int nextVoice_ = 0;
  std::vector<int> channelSounds_;
  std::unique_ptr<Voice> music_;
  float musicFadeOut_ = 0;
  int nextMusic_ = 0;
  bool listenerPause_ = false;
  float listenerVolume_ = 1;
};

}  // namespace engine
