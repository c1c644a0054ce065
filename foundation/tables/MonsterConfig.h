#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/Element.h"
#include "foundation/tables/MonsterType.h"
#include "foundation/tables/WeaponType.h"

// One monster or chest kind. Rows compare equal, and hash, by Id.
struct MonsterConfig {
  std::string Id;
  std::string Name;
  int DamageMin = 0;
  int DamageMax = 0;
  int HP = 0;
  ::MonsterType MonsterType = ::MonsterType::monsterNormal;
  std::vector<std::string> RewardIdHit;   // reward rows handled on every damaging hit
  std::vector<std::string> RewardIdDead;  // reward rows handled once on death
  ::Element Element = ::Element::None;
  std::string MovePatternForward;  // comma-separated steps, see MovePattern
  std::string MovePatternBackward;
  int TokenValue = 0;
  ::WeaponType WeaponType = ::WeaponType::None;
  float MissRate = 0;
  int AttackEachRoundCount = 0;    // > 0: attacks every that many turns wherever it stands
  int LifeDurationRoundCount = 0;  // > 0: leaves the board after that many turns
  int AttackAttemptCountMax = 0;

  // The end-of-level and bonus chests; "chestPub" is not one of them.
  bool IsChest() const;
  bool IsLockedChest() const;
  std::string ToString() const;

  friend bool operator==(const MonsterConfig& a, const MonsterConfig& b) { return a.Id == b.Id; }
};

template <>
struct std::hash<MonsterConfig> {
  size_t operator()(const MonsterConfig& row) const { return std::hash<std::string>{}(row.Id); }
};
