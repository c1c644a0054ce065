#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/WeaponRangeType.h"
#include "progression/WeaponEvents.h"

struct WeaponProfile;
struct WeaponProfiles;
struct WorldProfiles;
struct WeaponConfig;
class WeaponConfigs;
class WorldConfigs;
class WeaponData;
class GameEvents;
class PlayerLootManager;

// The player's weapons: the saved records, one shared WeaponData view per weapon, cards,
// levels, repairs and the weapon of a random card. A weapon is unlocked once it has a card.
// Ids the weapon table lacks never get a record (the item inventory's bomb among them).
class PlayerWeaponManager final {
 public:
  // Unlocks the default weapon of a new profile, makes a record and a view for every weapon of
  // the table (in table order) and repairs them all. The world records and table are read for
  // random cards only.
  PlayerWeaponManager(WeaponProfiles& weapons, WeaponConfigs& configs, const WorldProfiles& worlds,
                      const WorldConfigs& worldConfigs);
  ~PlayerWeaponManager();
  PlayerWeaponManager(const PlayerWeaponManager&) = delete;
  PlayerWeaponManager& operator=(const PlayerWeaponManager&) = delete;

  WeaponEvents& Events() { return _events; }

  // "weapon01".
  std::string GetDefaultWeaponId() const;
  const WeaponConfig* GetWeaponConfig(std::string_view weaponId) const;
  // The first record of the id; a table id without one gets a new record at the end (level 1,
  // full durability, no card, new). Null for an id the table lacks.
  WeaponProfile* GetProfile(std::string_view weaponId);
  // The shared view, or null (with a warning) without a record or a table row.
  WeaponData* GetWeapon(std::string_view weaponId);
  // The views of the ids in their order; an id without a record is left out with a warning.
  std::vector<WeaponData*> GetWeapons(const std::vector<std::string>& weaponIds);

  // Gives a locked weapon its first card, not marked new.
  void ForceUnlockWeapon(std::string_view weaponId);
  // Adds cards; the first card unlocks the weapon. Raises unlocked (for the first card), then
  // card collected.
  void AddCards(std::string_view weaponId, int cardAmount);
  // One level up when the cards allow it; repairs in full. The price is taken by the caller.
  void LevelUp(std::string_view weaponId);
  // The row's maximum durability at level; 0 for an id the table lacks.
  int GetHPMax(std::string_view weaponId, int level) const;
  // Restores up to the maximum and reports the amount asked for.
  void Heal(std::string_view weaponId, int repairAmount, bool skipFX);
  void FullInstantRepair(std::string_view weaponId);
  // Every weapon to its maximum, without notification.
  void FullInstantRepairAllWeapons();

  // The weapon of one random weapon card: the world's end chests unlock its weapons in table
  // order first, then a weapon of this or an earlier world of the range is drawn. Without a
  // world, an unlocked weapon of the range. Invalid means any range.
  std::string GetRandomCardId(std::string_view worldId, WeaponRangeType range);
  std::vector<WeaponData*> GetWorldWeapons(std::string_view worldId) const;
  // Weapons of worlds up to the world's index (any world for an id the world table lacks) and
  // of the range, locked ones included, in cache order.
  std::vector<std::string> GetWeaponIds(std::string_view worldId, WeaponRangeType range) const;
  std::vector<std::string> GetUnlockedWeaponIds() const;

  // For the home panel's badge. The loot manager is built after this one, so it is passed in.
  int GetUpgradableWeaponCount(const PlayerLootManager& lootManager) const;
  bool CanUpgradeOneCard() const;
  bool HasNewCards() const;
  void SetHasSeen(std::string_view weaponId);

  // The battle controller calls these; weapons hear nothing of a battle.
  void RegisterGameEvents(GameEvents& /*gameEvents*/) {}
  void UnRegisterGameEvents(GameEvents& /*gameEvents*/) {}

 private:
  WeaponProfile* FindProfile(std::string_view weaponId) const;
  // The world's saved end-chest count; 0 without a record.
  int EndGameChestSpawned(std::string_view worldId) const;

  WeaponProfiles& _weapons;
  WeaponConfigs& _configs;
  const WorldProfiles& _worlds;
  const WorldConfigs& _worldConfigs;
  WeaponEvents _events;
  // The views in the order they were first asked for.
  std::vector<std::unique_ptr<WeaponData>> _cache;
};
