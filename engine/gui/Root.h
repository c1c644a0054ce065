#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/gui/Panel.h"

namespace engine {
class AudioSource;
}

namespace engine::gui {

// The stage: the panel on a screen-space canvas (sorting order Config::rootSortingOrder) that
// every shown widget hangs below, as large as the screen. One per engine, made on first use
// and kept across scene loads. It plays the packages' sounds (buttons' included) on its own audio
// source, which ignores the listener pause; while its sound is disabled it plays none.
class Root final : public Panel {
 public:
  static Root& inst();

  // A sound item's address ("ui://Pkg/name") or a clip path; an unknown one warns.
  void PlaySound(std::string_view address, float volumeScale = 1);
  void PlayOneShotSound(const AudioClipPtr& clip, float volumeScale = 1);
  AudioSource& audioSource() const { return *audio_; }
  void EnableSound() { soundEnabled_ = true; }
  void DisableSound() { soundEnabled_ = false; }
  bool soundEnabled() const { return soundEnabled_; }

  void Awake() override;

 private:
  AudioSource* audio_ = nullptr;
  bool soundEnabled_ = true;
};

}  // namespace engine::gui
