#pragma once

#include "engine/core/Object.h"

namespace engine {

// The ear of the scene. The pause and the volume are global (per engine), whichever object
// carries the component: SetPause holds every audio source that does not ignore the listener
// pause, and the music; clearing it lets them go on. The volume scales everything (0..1).
class AudioListener final : public Component {
 public:
  static void SetPause(bool pause);
  static bool pause();
  static void SetVolume(float volume);
  static float volume();
};

}  // namespace engine
