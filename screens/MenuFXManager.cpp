/*
 * Plays one fixed clip for each menu event it listens to, by passing the clip's name to the common
 * effects component. Setup stores the two collaborators and then registers, so no event can sound
 * before it has run. Enabling and disabling touch the hub only after HubAlive has confirmed that
 * the App still holds that same hub, because the stored pointer does not tell when its target is
 * gone.
 */
#include "screens/MenuFXManager.h"

#include "foundation/App.h"
#include "screens/CommonFXManager.h"
#include "screens/MenuEvents.h"

MenuFXManager& MenuFXManager::Setup(CommonFXManager& commonFxManager,
                                    CharacterEvents* /*characterEvents*/, MenuEvents& menuEvents) {
  _commonFXManager = engine::Ref<CommonFXManager>(&commonFxManager);
  _menuEvents = &menuEvents;
  // Comes last because Register dereferences _menuEvents without a check.
  Register();
  return *this;
}

// Gives null when the common effects component is gone, so a late event ends in silence.
engine::AudioClipPtr MenuFXManager::PlaySoundFX(std::string_view name, float pitch) {
  CommonFXManager* fx = _commonFXManager.get();
  return fx ? fx->PlaySoundFX(name, pitch) : nullptr;
}

// The stored pointer is only compared here, not followed, so a hub that was destroyed or replaced
// by another simply counts as not alive.
bool MenuFXManager::HubAlive() const {
  // The hub goes with the App, during a teardown possibly before this component.
  return _menuEvents && App::IsCreated() && App::Instance().MenuEvents() == _menuEvents;
}

void MenuFXManager::OnEnable() {
  // An enable that comes before Setup finds a null hub and ends here; Setup then does the
  // registering.
  if (!HubAlive()) return;
  Unregister();
  Register();
}

void MenuFXManager::OnDisable() {
  if (HubAlive()) Unregister();
}

void MenuFXManager::Register() {
  MenuEvents& e = *_menuEvents;
  e.WeaponEquippedEvent.Add(this, &MenuFXManager::OnWeaponEquipped);
  e.WeaponUnlockTranslatedEvent.Add(this, &MenuFXManager::OnWeaponUnlockTranslated);
  e.WeaponUnlockRevealedEvent.Add(this, &MenuFXManager::OnWeaponUnlockRevealed);
  e.TrompetAppearedEvent.Add(this, &MenuFXManager::OnTrompetAppeared);
  e.KnightAppearedEvent.Add(this, &MenuFXManager::OnKnightAppeared);
  e.TokenTextEnteringEvent.Add(this, &MenuFXManager::OnTokenTextEntering);
  e.TokenTextExitingEvent.Add(this, &MenuFXManager::OnTokenTextExiting);
  e.KeyShownEvent.Add(this, &MenuFXManager::OnKeyShown);
  e.ChestUnlockedEvent.Add(this, &MenuFXManager::OnChestUnlocked);
}

// Must mirror Register pair for pair: a handler left out here would still be called while the
// component is disabled.
void MenuFXManager::Unregister() {
  MenuEvents& e = *_menuEvents;
  e.WeaponEquippedEvent.Remove(this, &MenuFXManager::OnWeaponEquipped);
  e.WeaponUnlockTranslatedEvent.Remove(this, &MenuFXManager::OnWeaponUnlockTranslated);
  e.WeaponUnlockRevealedEvent.Remove(this, &MenuFXManager::OnWeaponUnlockRevealed);
  e.TrompetAppearedEvent.Remove(this, &MenuFXManager::OnTrompetAppeared);
  e.KnightAppearedEvent.Remove(this, &MenuFXManager::OnKnightAppeared);
  e.TokenTextEnteringEvent.Remove(this, &MenuFXManager::OnTokenTextEntering);
  e.TokenTextExitingEvent.Remove(this, &MenuFXManager::OnTokenTextExiting);
  e.KeyShownEvent.Remove(this, &MenuFXManager::OnKeyShown);
  e.ChestUnlockedEvent.Remove(this, &MenuFXManager::OnChestUnlocked);
}

void MenuFXManager::OnWeaponEquipped() { PlaySoundFX("equipWeapon", 1); }
void MenuFXManager::OnWeaponUnlockTranslated() { PlaySoundFX("whoosh02", 1); }
void MenuFXManager::OnWeaponUnlockRevealed(engine::Object* /*source*/) {
  PlaySoundFX("weaponReveal", 1);
}
void MenuFXManager::OnTrompetAppeared() { PlaySoundFX("ending_trumpet_short", 1); }
void MenuFXManager::OnKnightAppeared() { PlaySoundFX("horses", 1); }
void MenuFXManager::OnTokenTextEntering() { PlaySoundFX("heroAttack", 1); }
void MenuFXManager::OnTokenTextExiting() { PlaySoundFX("whoosh_fast", 1); }
void MenuFXManager::OnKeyShown() { PlaySoundFX("chain", 1); }
void MenuFXManager::OnChestUnlocked() { PlaySoundFX("woohoo", 1); }
