#pragma once

#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace engine {

// Plays clips at its object. Play starts the clip (restarting it when it plays); PlayOneShot adds
// a sound that overlaps, left alone by a later Play. Stop ends both; Pause / UnPause hold and go
// on.
//
// isPlaying holds from Play until the clip's length divided by the pitch has passed in unscaled
// engine time (never, when looping), or until Stop; a one-shot counts while it sounds. It stays
// true while held by the listener pause (the sound goes on afterwards) and is false while paused.
// volume and pitch apply at once to what is playing (a higher pitch ends it sooner); loop when a
// clip starts.
//
// playOnAwake plays the clip when the source starts (its first frame, so settings made just after
// AddComponent count) and when it is switched on again later. Switching it off or destroying it
// stops it.
class AudioSource final : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }

  void Play();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  void Resume() { UnPause(); }
  bool isPlaying() const;
  bool isPaused() const { return paused_; }

  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // kept within 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Prune() const;

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool playOnAwake_ = true;
  bool ignoreListenerPause_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool everPlayed_ = false;
  int voice_ = 0;
  mutable std::vector<std::pair<int, float>> oneShots_;  // voice, volume scale
};

}  // namespace engine
