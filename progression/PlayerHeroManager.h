#pragma once

struct HeroProfiles;
class HeroConfigs;
class PlayerWeaponManager;

// The player's heroes. What exists so far is its place in the player's start-up: the saved
// record, the hero table and the weapon manager it is given. The default hero, the equipped
// weapons, heals, cards and levels come with the hero work.
class PlayerHeroManager final {
 public:
  PlayerHeroManager(HeroProfiles& heroes, HeroConfigs& configs, PlayerWeaponManager& weapons)
      : _heroes(heroes), _configs(configs), _weaponManager(weapons) {}

 private:
  [[maybe_unused]] HeroProfiles& _heroes;
  [[maybe_unused]] HeroConfigs& _configs;
  [[maybe_unused]] PlayerWeaponManager& _weaponManager;
};
