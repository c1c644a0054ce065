#pragma once

#include <string>

#include "engine/core/Event.h"

// The weapon manager's notifications; one instance, owned by PlayerWeaponManager. Each carries
// the weapon's id.
class WeaponEvents final {
 public:
  // Durability restored: the id, the amount asked for, whether effects are skipped.
  engine::Event<const std::string&, int, bool> RepairedEvent;
  engine::Event<const std::string&> LevelUpEvent;
  // The first card of a weapon, or its forced unlock; the hero manager equips from it.
  engine::Event<const std::string&> WeaponUnlockedEvent;
  // Raised by the battle hero when its weapon breaks.
  engine::Event<const std::string&> BrokenEvent;
  engine::Event<const std::string&> WeaponCardCollectedEvent;
  engine::Event<const std::string&> NewWeaponSeenEvent;

  void OnRepaired(const std::string& weaponId, int healAmount, bool skipFX) {
    RepairedEvent.Raise(weaponId, healAmount, skipFX);
  }
  void OnLevelUp(const std::string& weaponId) { LevelUpEvent.Raise(weaponId); }
  void OnWeaponUnlocked(const std::string& weaponId) { WeaponUnlockedEvent.Raise(weaponId); }
  void OnBroken(const std::string& weaponId) { BrokenEvent.Raise(weaponId); }
  void OnWeaponCardCollected(const std::string& weaponId) {
    WeaponCardCollectedEvent.Raise(weaponId);
  }
  void OnNewWeaponSeen(const std::string& weaponId) { NewWeaponSeenEvent.Raise(weaponId); }
};
