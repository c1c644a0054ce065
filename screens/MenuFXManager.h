#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class CharacterEvents;
class CommonFXManager;
class MenuEvents;

// Turns nine menu events into sounds; the application canvas adds it at each load of the game
// scene. Its handlers are registered by Setup, removed while it is disabled and registered anew
// (never twice) when it is enabled again.
class MenuFXManager final : public engine::Component {
 public:
  // The figure events are not used.
  MenuFXManager& Setup(CommonFXManager& commonFxManager, CharacterEvents* characterEvents,
                       MenuEvents& menuEvents);
  engine::AudioClipPtr PlaySoundFX(std::string_view name, float pitch);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool HubAlive() const;
  void Register();
  void Unregister();

  void OnWeaponEquipped();
  void OnWeaponUnlockTranslated();
  void OnWeaponUnlockRevealed(engine::Object* source);
  void OnTrompetAppeared();
  void OnKnightAppeared();
  void OnTokenTextEntering();
  void OnTokenTextExiting();
  void OnKeyShown();
  void OnChestUnlocked();

  engine::Ref<CommonFXManager> _commonFXManager;
  // Owned by the App, which outlives the game scene's canvas.
  MenuEvents* _menuEvents = nullptr;
};
