#pragma once

#include <string>

#include "foundation/tables/WeaponConfig.h"

// One weapon as the player holds it, over its table row; the battle and the screens share one
// object per weapon. What the battle's figures read of it so far: the row, the durability left
// (full at first) and what follows from them.
class WeaponData final {
 public:
  explicit WeaponData(const WeaponConfig& config) : Config(config), _hp(config.HpMaxBase) {}
  WeaponData(const WeaponData&) = delete;
  WeaponData& operator=(const WeaponData&) = delete;

  const WeaponConfig& Config;

  const std::string& Id() const { return Config.Id; }
  int HP() const { return _hp; }
  void SetHP(int hp) { _hp = hp; }
  bool Broken() const { return _hp <= 0; }
  int PushBackForce() const { return Config.PushForce; }
  bool IsMeleeAttack() const { return Config.WeaponType == WeaponType::Melee; }
  bool IsRangedAttack() const { return Config.WeaponType == WeaponType::Ranged; }
  bool IsBombAttack() const { return Config.WeaponType == WeaponType::Bomb; }
  std::string GetSpriteName() const { return Config.Id; }

 private:
  int _hp;
};
