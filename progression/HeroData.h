#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/HeroConfig.h"
#include "progression/HeroEvents.h"
#include "progression/HeroProfiles.h"

class WeaponData;

// A view of one hero over its table row and its saved record (by reference, so changes through
// Profile are saved). The hero manager makes a new one for every request; it sees later changes
// of the record, but Weapons stays the equipped list of the moment it was made.
class HeroData final {
 private:
  // Only for a view made over a record and a hub of its own; declared first, so they exist
  // before the references below.
  std::unique_ptr<HeroProfile> _ownProfile;
  std::unique_ptr<HeroEvents> _ownEvents;

 public:
  static constexpr int MaxLevel = 20;

  // A view over a record of its own (level 1, full health, no cards) with no weapons.
  explicit HeroData(const ::HeroConfig& heroConfig);
  HeroData(const ::HeroConfig& heroConfig, HeroProfile& profile, std::vector<WeaponData*> weapons,
           HeroEvents& events);
  HeroData(const HeroData&) = delete;
  HeroData& operator=(const HeroData&) = delete;

  const ::HeroConfig& HeroConfig;
  HeroProfile& Profile;
  const std::vector<WeaponData*> Weapons;
  HeroEvents& Events;

  const std::string& Id() const { return HeroConfig.Id; }
  int Level() const { return Profile.Level; }
  bool Unlocked() const { return Profile.CardCollectedCount > 0; }
  int CardAmountNeededBase() const { return Level() + 1; }
  // Cards beyond those the earlier levels used (level k to k + 1 uses k + 1), never below 0.
  int CardCollectedCount() const;
  float NextLevelObjective01() const;
  bool CardObjectiveReached() const { return CardCollectedCount() >= CardAmountNeededBase(); }
  // "1/2": the cards toward the next level and the cards it needs.
  std::string NextLevelProgressString() const;
  bool HasReachMaxLevel() const { return Level() >= MaxLevel; }
  int GetMaxHP() const { return GetHPMax(Level()); }
  int GetHPMax(int level) const { return HeroConfig.GetHPMax(level); }
  bool CanHeal() const { return Profile.HP < GetMaxHP(); }
  int GetNextLevelHPBonus() const { return GetHPMax(Level() + 1) - GetMaxHP(); }
  // Coins to go from the current level to the next.
  int GetLevelUpPriceAmount() const { return HeroConfig.GetLevelUpPriceAmount(Level()); }
};
