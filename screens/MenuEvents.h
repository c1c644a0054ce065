#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// The menu event hub that App creates and exposes (App::MenuEvents). Screens raise these and
// the menu sounds, the text overlay and the home panel hear them. Each event is added to and
// removed from directly; each On<Name> raises it (nothing happens without listeners).
class MenuEvents final {
 public:
  engine::Event<> WeaponEquippedEvent;
  engine::Event<> WeaponUnlockTranslatedEvent;
  // The effect pivot of the reveal.
  engine::Event<engine::Object*> WeaponUnlockRevealedEvent;
  engine::Event<> LevelUnlockedStartedEvent;
  engine::Event<> LevelUnlockedEndedEvent;
  // A hint text at a screen position (design pixels, origin bottom left).
  engine::Event<const std::string&, engine::Vec3> TextOverlayRequestedEvent;
  engine::Event<> TrompetAppearedEvent;
  engine::Event<> KnightAppearedEvent;
  engine::Event<> TokenTextEnteringEvent;
  engine::Event<> TokenTextExitingEvent;
  engine::Event<> WorldSelectorReadyEvent;
  engine::Event<> KeyShownEvent;
  engine::Event<> ChestUnlockedEvent;

  void OnWeaponEquipped() { WeaponEquippedEvent.Raise(); }
  void OnWeaponUnlockTranslated() { WeaponUnlockTranslatedEvent.Raise(); }
  void OnWeaponUnlockRevealed(engine::Object* source) { WeaponUnlockRevealedEvent.Raise(source); }
  void OnLevelUnlockedStarted() { LevelUnlockedStartedEvent.Raise(); }
  void OnLevelUnlockedEnded() { LevelUnlockedEndedEvent.Raise(); }
  void OnTextOverlayRequested(const std::string& text, engine::Vec3 screenPosition) {
    TextOverlayRequestedEvent.Raise(text, screenPosition);
  }
  void OnTrompetAppeared() { TrompetAppearedEvent.Raise(); }
  void OnKnightAppeared() { KnightAppearedEvent.Raise(); }
  void OnTokenTextEntering() { TokenTextEnteringEvent.Raise(); }
  void OnTokenTextExiting() { TokenTextExitingEvent.Raise(); }
  void OnWorldSelectorReady() { WorldSelectorReadyEvent.Raise(); }
  void OnKeyShown() { KeyShownEvent.Raise(); }
  void OnChestUnlocked() { ChestUnlockedEvent.Raise(); }
};
