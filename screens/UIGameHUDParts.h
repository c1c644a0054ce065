#pragma once

#include <vector>

namespace engine {
class RectTransform;
}
class Character;
class CharacterEvents;
class GameEvents;
class GameState;
class WeaponData;

// The parts of the battle HUD that the battle presentation builds, as the HUD drives them: the
// hero's status bar, the weapon bar and the broken/repaired weapon banner. Each real part is
// bound to the HUD through one of these, so the HUD stands without them (a missing one is only
// reported by Init).
class UIGameHUDHeroBar {
 public:
  virtual ~UIGameHUDHeroBar() = default;
  virtual void Init(Character& hero, CharacterEvents& characterEvents, bool showMaxHP,
                    bool showName) = 0;
};

class UIGameHUDWeaponBar {
 public:
  virtual ~UIGameHUDWeaponBar() = default;
  virtual void Init(Character& hero, GameState& gameState, GameEvents& gameEvents,
                    const std::vector<WeaponData*>& weapons) = 0;
  virtual void UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons) = 0;
  // The selected weapon's hint pulse.
  virtual void OnScreenTapWhileWeaponRotating() = 0;
  // Forgets the last clicked weapon.
  virtual void OnRoundEnded() = 0;
  // The bar's rectangle, slid by its pivot; null when it has none.
  virtual engine::RectTransform* rectTransform() = 0;
};

class UIGameHUDWeaponBanner {
 public:
  virtual ~UIGameHUDWeaponBanner() = default;
  virtual void RegisterEvents() = 0;
  virtual void UnregisterEvents() = 0;
};
