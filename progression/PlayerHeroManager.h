#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "progression/HeroEvents.h"

struct HeroProfile;
struct HeroProfiles;
struct HeroConfig;
class HeroConfigs;
class HeroData;
class PlayerWeaponManager;
class PlayerLootManager;

// The player's heroes: the saved records, the current hero, the equipped weapons (one list for
// every hero, filled up to three as weapons unlock), free heals, cards and levels. Hands out a
// new HeroData view for every request.
class PlayerHeroManager final {
 public:
  static constexpr int kMaxAutoEquipped = 3;
  static constexpr int kNewAccountFreeHeals = 5;

  // Gives a new profile its default hero (owned, current) and the default weapon with five free
  // heals, listens to weapon unlocks, then heals every hero.
  PlayerHeroManager(HeroProfiles& heroes, HeroConfigs& configs, PlayerWeaponManager& weapons);
  ~PlayerHeroManager();
  PlayerHeroManager(const PlayerHeroManager&) = delete;
  PlayerHeroManager& operator=(const PlayerHeroManager&) = delete;

  HeroEvents& Events() { return _events; }
  // The saved list itself.
  const std::vector<std::string>& EquippedWeaponIds() const;

  // A new view of the hero; a table hero met for the first time gets its record (level 1, full
  // health, no card, new). Null for an id the hero table lacks.
  std::unique_ptr<HeroData> GetHeroData(std::string_view heroId);
  std::unique_ptr<HeroData> GetCurrentHeroData();
  const std::string& GetCurrentHeroId() const;
  void SetCurrentHero(std::string_view heroId);

  void AddCards(std::string_view heroId, int cardAmount);
  // One level up when the cards allow it; heals in full. The price is taken by the caller.
  void LevelUp(std::string_view heroId);
  // 0 for an id the hero table lacks.
  int GetLevelUpPriceAmount(std::string_view heroId);
  // Full health, using a free heal while any is left; no notification.
  void InstantHeal(std::string_view heroId);
  void InstantHealAllHeroes();
  // Heals the current hero.
  void Heal(int healAmount);
  // Adds up to the maximum and reports what was actually added.
  void Heal(HeroData& hero, int healAmount, bool skipFX);
  void SetEquippedWeapons(const std::vector<std::string>& weaponIds);
  // Equips a newly unlocked weapon while fewer than three are equipped.
  void OnWeaponUnlocked(const std::string& weaponId);

  // For the home panel's badge. The loot manager is built after this one, so it is passed in.
  int GetUpgradableHeroCount(const PlayerLootManager& lootManager);
  bool CanUpgradeOneCard();
  bool HasNewCards();
  void SetHasSeen(std::string_view heroId);
  // The default hero, whatever the world.
  std::string GetRandomCardId(std::string_view worldId) const;
  bool IsNextHealFree() const;
  static int GetHPMax(const HeroConfig& config, int level);

 private:
  HeroProfile* FindProfile(std::string_view heroId) const;
  std::unique_ptr<HeroData> MakeView(HeroProfile& record);
  std::string DefaultHeroId() const;

  HeroProfiles& _heroes;
  HeroConfigs& _configs;
  PlayerWeaponManager& _weaponManager;
  HeroEvents _events;
};
