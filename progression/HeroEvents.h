#pragma once

#include <vector>

#include "engine/core/Event.h"

class HeroData;
class WeaponData;

// The hero manager's notifications. Views arrive by pointer for the length of the call (a
// HeroData is made anew for each).
class HeroEvents final {
 public:
  // The equipped weapons changed: the views of the new list.
  engine::Event<const std::vector<WeaponData*>&> WeaponsUpdatedEvent;
  engine::Event<HeroData*> HeroSelectedEvent;
  engine::Event<HeroData*> HeroLevelUpEvent;
  // The hero, the health actually added, whether effects are skipped.
  engine::Event<HeroData*, int, bool> HeroHealedEvent;
  engine::Event<HeroData*> HeroCardCollectedEvent;
  engine::Event<> NewHeroSeenEvent;

  void OnWeaponsUpdated(const std::vector<WeaponData*>& weapons) {
    WeaponsUpdatedEvent.Raise(weapons);
  }
  void OnHeroSelected(HeroData* hero) { HeroSelectedEvent.Raise(hero); }
  void OnHeroLevelUp(HeroData* hero) { HeroLevelUpEvent.Raise(hero); }
  void OnHeroHealed(HeroData* hero, int healAmount, bool skipFX) {
    HeroHealedEvent.Raise(hero, healAmount, skipFX);
  }
  void OnHeroCardCollected(HeroData* hero) { HeroCardCollectedEvent.Raise(hero); }
  void OnNewHeroSeen() { NewHeroSeenEvent.Raise(); }
};
