/*
 * Creates the one stage object on demand and plays sounds through an audio source attached to it.
 * The instance is recorded in GuiService, where later calls find it. PlaySound resolves an address
 * to a clip and passes it to PlayOneShotSound, which applies the configured volume.
 */
#include "engine/gui/Root.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiService.h"
#include "engine/gui/Package.h"
#include "engine/ui/Canvas.h"

namespace engine::gui {

Root& Root::inst() {
  GuiService& gui = GuiService::Get();
  if (Root* r = gui.root.get()) return *r;
  Object* o = Object::Create("GRoot");
  Object::DontDestroyOnLoad(o);
  o->AddComponent<Canvas>()->SetSortingOrder(gui.config.rootSortingOrder);
  Root* r = o->AddComponent<Root>();
  gui.root = r;
  return *r;
}

void Root::Awake() {
  Panel::Awake();
  audio_ = gameObject().AddComponent<AudioSource>();
  audio_->SetPlayOnAwake(false);
  audio_->SetIgnoreListenerPause(true);
  audio_->SetVolume(Config::Get().soundVolume);
}

void Root::PlaySound(std::string_view address, float volumeScale) {
  // Tested before the lookup, so disabled sound loads no clip and logs no warning.
  if (!soundEnabled_) return;
  const std::string clip = Package::ResolveSound(address);
  AudioClipPtr c = clip.empty() ? nullptr : ClipLibrary::Get().Load(clip);
  if (!c) {
    Log::Warning("Failed to play sound '" + std::string(address) + "': no such clip");
    return;
  }
  PlayOneShotSound(c, volumeScale);
}

void Root::PlayOneShotSound(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || disposed_ || !soundEnabled_) return;
  // Set again for each sound, so a soundVolume changed since Awake is picked up.
  audio_->SetVolume(Config::Get().soundVolume);
  audio_->PlayOneShot(clip, volumeScale);
}

}  // namespace engine::gui
