#pragma once

#include "engine/audio/AudioClip.h"

// Where the screens' one-off sounds go (the button clicks, the common effects): the game's pooled
// sound player (AudioManager), with nothing for a missing clip, while the App does not exist (a
// sound during a reset or a shutdown must not rebuild the root), or with the player's sound
// switched off.
class SoundEffectPlayer final {
 public:
  static void PlaySound(const engine::AudioClipPtr& clip, float pitch);
  // The player's sound switch; off while there is no player.
  static bool SoundEnabled();
};
