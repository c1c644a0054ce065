#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "foundation/tables/WeaponConfig.h"
#include "progression/WeaponProfiles.h"

// One weapon as the player holds it: its table row and its saved record, both by reference, so
// the view always shows the current record. The weapon manager makes one per weapon and caches
// it; the battle and the screens share that object. Levels below 1 in a damaged record read as
// level 1 wherever the row's level-based forms are used.
class WeaponData final {
 private:
  // Only for a view made over its own record; declared first, so it exists before Profile.
  std::unique_ptr<WeaponProfile> _ownProfile;

 public:
  static constexpr int MaxLevel = 20;

  // A view over a record of its own: level 1, full durability, no cards.
  explicit WeaponData(const WeaponConfig& config);
  WeaponData(const WeaponConfig& config, WeaponProfile& profile);
  WeaponData(const WeaponData&) = delete;
  WeaponData& operator=(const WeaponData&) = delete;

  const WeaponConfig& Config;
  WeaponProfile& Profile;

  // Heard by the battle hero and the HUD's weapon button for the length of a battle.
  engine::Event<> DamageTakenEvent;
  engine::Event<const std::string&> BrokenEvent;

  const std::string& Id() const { return Config.Id; }
  int Level() const { return Profile.Level; }
  int HP() const { return Profile.HP; }
  void SetHP(int hp) { Profile.HP = hp; }
  int HPMax() const { return GetHPMax(Level()); }
  int GetHPMax(int level) const { return Config.GetHPMax(level); }
  // HP / HPMax; 0 for a row without durability.
  float HP01() const;

  // Cards toward the next level: those beyond what levels 1 to Level - 1 used, never below 0.
  int CardCollectedCount() const;
  int CardAmountNeededBase() const { return WeaponConfig::GetCardAmountNeeded(Level()); }
  float NextLevelObjective01() const;
  bool CardObjectiveReached() const { return CardCollectedCount() >= CardAmountNeededBase(); }
  // "2/4": the cards toward the next level and the cards it needs.
  std::string NextLevelProgressString() const;

  bool CanHeal() const { return HP() < HPMax(); }
  bool HasReachMaxLevel() const { return Level() >= MaxLevel; }
  bool Broken() const { return HP() <= 0; }
  bool Unlocked() const { return Profile.CardCollectedCount > 0; }

  int SpinSpeed() const { return 1; }
  float AttackPrecision() const { return 1.0f; }
  int PushBackForce() const { return Config.PushForce; }

  // DamageMin at the level, halved when the weapon is broken (HP below 1) unless ignoreBroken;
  // rounded to the nearest, halves to even.
  int GetMinDamage(bool ignoreBroken) const { return GetMinDamage(Level(), ignoreBroken); }
  int GetMinDamage(int level, bool ignoreBroken) const;
  // One roll from the damage range at the current level, both ends included, halved when
  // broken, rounded to the nearest, halves to even.
  int GetDamage() const;
  int GetNextLevelHPBonus() const { return GetHPMax(Level() + 1) - HPMax(); }
  int GetNextLevelDamageBonus() const {
    return GetMinDamage(Level() + 1, true) - GetMinDamage(true);
  }
  // Coins to go from the current level to the next.
  int GetLevelUpPriceAmount() const { return Config.GetLevelUpPriceAmount(Level()); }
  // Rubies for a full repair.
  int GetRepairPriceAmount() const { return Config.GetRepairPriceAmount(Level(), HP()); }

  bool IsMeleeAttack() const { return Config.WeaponType == WeaponType::Melee; }
  bool IsRangedAttack() const { return Config.WeaponType == WeaponType::Ranged; }
  bool IsBombAttack() const { return Config.WeaponType == WeaponType::Bomb; }
  std::string GetSpriteName() const { return Config.Id; }

  // Wear after an attack: nothing once broken; else the durability drops (not below 0), then
  // DamageTakenEvent, and BrokenEvent when it reached 0.
  void TakeDamage(int damage);
};
