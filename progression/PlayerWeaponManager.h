#pragma once

struct WeaponProfiles;
class WeaponConfigs;

// The player's weapons. What exists so far is its place in the player's start-up: the saved
// record and the weapon table it is given. Cards, levels, repairs and the weapon views come
// with the weapon work.
class PlayerWeaponManager final {
 public:
  PlayerWeaponManager(WeaponProfiles& weapons, WeaponConfigs& configs)
      : _weapons(weapons), _configs(configs) {}

 private:
  [[maybe_unused]] WeaponProfiles& _weapons;
  [[maybe_unused]] WeaponConfigs& _configs;
};
