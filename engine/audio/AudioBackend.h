#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// What the engine asks of a sound device. The engine keeps all state and timing (which voices play,
// when they end, pauses); the back end only mirrors it. Ids are the engine's and never reused.
//
// Voices are short sounds and source playback, any number at once (SDL2_mixer: one channel each).
// A voice ends when the engine calls StopVoice, also when its clip has run out by engine time, so a
// back end need not report ends. Pitch is a speed factor; a back end that cannot change speed may
// ignore it. Volumes are 0..1 before the master volume.
//
// Music is one stream at a time (SDL2_mixer's music). PlayMusic is always preceded by StopMusic of
// the stream it replaces. PauseMusic / ResumeMusic act on the current stream.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void PlayVoice(int voice, const AudioClip& clip, float volume, float pitch,
                         bool loop) = 0;
  virtual void StopVoice(int voice) = 0;
  virtual void PauseVoice(int voice) = 0;
  virtual void ResumeVoice(int voice) = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;
  virtual void SetVoicePitch(int voice, float pitch) = 0;

  virtual void PlayMusic(int music, const AudioClip& clip, float volume, bool loop,
                         float fadeInSeconds) = 0;
  virtual void StopMusic(int music, float fadeOutSeconds) = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;

  virtual void SetMasterVolume(float volume) = 0;
};

// Plays nothing: the default, and the headless back end.
class NullAudioBackend final : public AudioBackend {
 public:
  void PlayVoice(int, const AudioClip&, float, float, bool) override {}
  void StopVoice(int) override {}
  void PauseVoice(int) override {}
  void ResumeVoice(int) override {}
  void SetVoiceVolume(int, float) override {}
  void SetVoicePitch(int, float) override {}
  void PlayMusic(int, const AudioClip&, float, bool, float) override {}
  void StopMusic(int, float) override {}
  void PauseMusic() override {}
  void ResumeMusic() override {}
  void SetMasterVolume(float) override {}
};

// Records every call, for tests.
class RecordingAudioBackend final : public AudioBackend {
 public:
  struct Call {
    std::string op;    // the method name: "PlayVoice", "StopMusic", ...
    int id = 0;        // voice or music id (0 for PauseMusic, ResumeMusic, SetMasterVolume)
    std::string clip;  // clip path, for the Play calls
    float volume = 0;  // Play*, SetVoiceVolume, SetMasterVolume
    float pitch = 0;   // PlayVoice, SetVoicePitch
    bool loop = false;
    float fade = 0;  // PlayMusic: fade in; StopMusic: fade out
  };

  void PlayVoice(int voice, const AudioClip& clip, float volume, float pitch, bool loop) override;
  void StopVoice(int voice) override;
  void PauseVoice(int voice) override;
  void ResumeVoice(int voice) override;
  void SetVoiceVolume(int voice, float volume) override;
  void SetVoicePitch(int voice, float pitch) override;
  void PlayMusic(int music, const AudioClip& clip, float volume, bool loop,
                 float fadeInSeconds) override;
  void StopMusic(int music, float fadeOutSeconds) override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void SetMasterVolume(float volume) override;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> Of(const std::string& op) const;
  size_t Count(const std::string& op) const { return Of(op).size(); }
  // "PlayVoice 3 sfx/hit", one line per call, for readable failure output.
  std::string Describe() const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace engine
