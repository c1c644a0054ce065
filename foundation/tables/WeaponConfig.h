#pragma once

#include <functional>
#include <string>

#include "foundation/tables/Element.h"
#include "foundation/tables/WeaponRangeType.h"
#include "foundation/tables/WeaponType.h"

// One weapon kind. Rows compare equal, and hash, by Id.
struct WeaponConfig {
  std::string Id;  // also the name of the weapon's sprites and asset folder
  std::string Title;
  std::string WorldId;  // the world whose random cards include this weapon
  int HpMaxBase = 0;    // maximum durability at level 1
  int HpMaxLevelRatio = 0;
  int UpgradePriceBase = 0;
  int DamageMin = 0;  // damage range at level 1, both ends included
  int DamageMax = 0;
  int DamageLevelRatio = 0;  // added to both ends per level
  // Targets of ElementWeak take half damage, of ElementCritical a critical hit, and
  // ElementMiss targets are missed; ElementWeak None switches all three off.
  ::Element ElementWeak = ::Element::None;
  ::Element ElementCritical = ::Element::None;
  ::Element ElementMiss = ::Element::None;
  ::WeaponType WeaponType = ::WeaponType::None;
  WeaponRangeType RangeType = WeaponRangeType::Short;
  int PushForce = 0;
  float CriticalChances = 0;  // 0..1, on targets without the critical element
  bool CanCounterGhost = false;

  // Level-based forms; levels below 1 read as 1 and results saturate at the int range.
  // HpMaxBase + HpMaxLevelRatio x (level - 1).
  int GetHPMax(int level) const;
  // Coins to go from level to level + 1: level x UpgradePriceBase + 100 x level x (level - 1).
  int GetLevelUpPriceAmount(int level) const;
  // Cards collected toward the next level: cardCountTotal minus the (level - 1) x (level + 2) / 2
  // spent on the levels below, never below 0.
  static int GetCurrentCardsCount(int currentLevel, int cardCountTotal);
  // Cards needed to leave level.
  static int GetCardAmountNeeded(int level) { return level + 1; }
  // Rubies for a full repair at hp: the missing durability / 5, rounded up (single precision);
  // never below 0, even when hp is above the maximum.
  int GetRepairPriceAmount(int level, int hp) const;

  std::string ToString() const;

  friend bool operator==(const WeaponConfig& a, const WeaponConfig& b) { return a.Id == b.Id; }
};

template <>
struct std::hash<WeaponConfig> {
  size_t operator()(const WeaponConfig& row) const { return std::hash<std::string>{}(row.Id); }
};
