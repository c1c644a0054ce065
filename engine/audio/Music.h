#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// The music channel: one music stream at a time, kept across scene loads, plus one-off sounds
// (jingles) on its sound side. Ids identify what was started; a stopped or finished one is no
// longer known, and ids are never reused, so a stale id is harmless.
class Music final {
 public:
  // Starts the clip as the music, stopping the current one first (with that one's fade-out).
  // fadeOut is kept for a later Stop. Returns its id; 0 (with a warning) for a null clip.
  static int Play(const AudioClipPtr& clip, float volume = 1, bool loop = true, float fadeIn = 0,
                  float fadeOut = 0);
  // Stops the music with this id, fading out as given at Play; false when it is not the current
  // one.
  static bool Stop(int id);
  // The same with its own fade-out time.
  static bool FadeOut(int id, float seconds);
  // Whether the id is the current music (playing or paused).
  static bool Has(int id);
  static bool IsPlaying(int id);  // current and neither paused nor held by the listener pause
  static int current();           // 0 for none

  // A sound once on the channel's sound side; returns its voice id (0 for a null clip).
  static int PlaySound(const AudioClipPtr& clip, float volume = 1);

  // Everything on the channel: the music and its sounds.
  static void StopAll();
  static void PauseAll();
  static void ResumeAll();
};

}  // namespace engine
