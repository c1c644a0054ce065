#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/MonoSingleton.h"

// Plays the game's short sound effects on a fixed pool of sources, so up to AudioSourceMax
// effects overlap and a new one never waits. Music is not played here. The manager lives for the
// whole process (kept across scene loads) and is made by the first sound.
//
// Whether sound effects are on is the player's setting, which lives above this layer: the layer
// that owns it installs the switch (SetSoundSwitch); it is read at every call, so switching
// sounds off silences new sounds at once while those already playing run to their end.
class AudioManager final : public MonoSingleton<AudioManager> {
 public:
  static constexpr int AudioSourceMax = 10;

  // Answers whether sound effects are on. None installed counts as on.
  using SoundSwitch = std::function<bool()>;
  // Per run: a new engine starts with none.
  static void SetSoundSwitch(SoundSwitch soundSwitch);

  // Keeps the object across scene loads and makes the pooled sources, each on a child object.
  void Init() override;

  // Plays clip once from its start at volume 1 and the given pitch (a speed factor, 1 = normal)
  // on the next source (GetAudioSource), cutting off what that source played. Nothing happens
  // for an absent clip, while sound effects are off, or while the App does not exist (a sound
  // during a reset or a shutdown must not rebuild the root).
  void PlaySound(const engine::AudioClipPtr& clip, float pitch);

  // Round-robin from where the previous search stopped, at most AudioSourceMax tries: the first
  // source that is not playing, else the last one tried (the one just before the starting
  // position, the one that has played longest). Null only when the pool's objects are gone.
  engine::AudioSource* GetAudioSource();

  // Fades every source out over 1.5 s of game time, then stops them; their volume stays where
  // the fade left it until the next PlaySound on them.
  void StopAllSounds();

  // The pool in creation order, and where the next search starts.
  const std::vector<engine::Ref<engine::AudioSource>>& Sources() const { return _audioSources; }
  int LastAssignSourceIndex() const { return _lastAssignSourceIndex; }

 private:
  static constexpr float kFadeOutSeconds = 1.5f;

  engine::Routine FadeOut();

  std::vector<engine::Ref<engine::AudioSource>> _audioSources;
  int _lastAssignSourceIndex = 0;
};
