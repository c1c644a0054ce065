#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

class PlayerProfile;
class PlayerWeaponManager;
class PlayerHeroManager;
class PlayerLevelManager;
class PlayerLootManager;
class PlayerSettingsManager;
class PlayerStatsManager;
class PlayerChestManager;
class LootLimitsManager;
class PlayerMuseumManager;
class LootKeyManager;
class PlayerItemInventory;
class MonsterMissionManager;
class PlayerRewardManager;
class PlayerRemoteRewardManager;

// The root of the player's progress, a component on the App object. It owns the saved profile
// and the fourteen managers that read and change it, and writes the profile at the save points:
//   pause       Save (a write and a flush), after the player's own pause handling;
//   battle end  Save, called by the battle;
//   quit        the museum stamps its cards, then a write without a flush (the store commits
//               it when it closes).
//   code        Save, once a promotion code's loot is given (its rubies reach the server at
//               once, so the spent code must not be forgotten by a crash).
// Nothing else writes it; between save points changes live only in memory.
class Player final : public engine::Component {
 public:
  static constexpr const char* kProfileKey = "profile-v12-00";

  Player();
  ~Player() override;

  // Loads the profile; the managers do not exist yet.
  void Awake() override;
  // Builds the managers in their fixed order (each may use the ones before it), then lets the
  // shell run its quiet re-login, which may set the rubies. Returns the player itself.
  Player& Init();

  // The managers, set once by Init.
  ::PlayerWeaponManager& WeaponManager() const { return *_weaponManager; }
  ::PlayerHeroManager& HeroManager() const { return *_heroManager; }
  ::PlayerLevelManager& LevelManager() const { return *_levelManager; }
  ::PlayerLootManager& LootManager() const { return *_lootManager; }
  ::PlayerSettingsManager& SettingsManager() const { return *_settingsManager; }
  ::PlayerStatsManager& StatsManager() const { return *_statsManager; }
  ::PlayerRemoteRewardManager& RemoteRewardManager() const { return *_remoteRewardManager; }
  ::PlayerChestManager& ChestManager() const { return *_chestManager; }
  ::PlayerMuseumManager& MuseumManager() const { return *_museumManager; }
  ::LootKeyManager& LootKeyManager() const { return *_lootKeyManager; }
  ::PlayerItemInventory& ItemInventory() const { return *_itemInventory; }
  ::MonsterMissionManager& MonsterMissions() const { return *_monsterMissions; }
  ::LootLimitsManager& LootLimitsManager() const { return *_lootLimitsManager; }
  ::PlayerRewardManager& RewardManager() const { return *_rewardManager; }

  // The profile's identifier, drawn anew at every start.
  const std::string& UID() const;
  bool IsBetaWarningSeen() const;
  void SetBetaWarningSeen();

  // Called when the main menu loads: every hero healed (using free heals while any are left),
  // every weapon repaired. Nothing before Init.
  void InstantHealAllHeroes();
  void FullInstantRepairAllWeapons();

  // Writes the profile and flushes stored settings.
  void Save();
  std::string ToJson() const;

  // The player's own pause handling, run by App before it raises its pause notification and
  // saves (AppEvents::AppPausingEvent), so the save holds the time played up to the pause.
  void OnAppPause();
  void OnAppResume();
  void OnApplicationQuit() override;
  // The managers go at once, last built first, so none of them hears another service's
  // notification for the rest of the frame.
  void OnDestroy() override;

 private:
  // The shell's wallet sets and tops up the rubies through these (skipped once destroyed).
  void OnServerGems(int num);
  void OnServerTopUp(int num);
  std::unique_ptr<PlayerProfile> _profile;
  // In the order Init builds them, so they are destroyed the other way round.
  std::unique_ptr<::PlayerWeaponManager> _weaponManager;
  std::unique_ptr<::PlayerHeroManager> _heroManager;
  std::unique_ptr<::PlayerLevelManager> _levelManager;
  std::unique_ptr<::PlayerLootManager> _lootManager;

  std::unique_ptr<::PlayerSettingsManager> _settingsManager;
  std::unique_ptr<::PlayerStatsManager> _statsManager;
  std::unique_ptr<::PlayerChestManager> _chestManager;
  std::unique_ptr<::LootLimitsManager> _lootLimitsManager;
  std::unique_ptr<::PlayerMuseumManager> _museumManager;
  std::unique_ptr<::LootKeyManager> _lootKeyManager;
  std::unique_ptr<::PlayerItemInventory> _itemInventory;
  std::unique_ptr<::MonsterMissionManager> _monsterMissions;
  std::unique_ptr<::PlayerRewardManager> _rewardManager;
  std::unique_ptr<::PlayerRemoteRewardManager> _remoteRewardManager;
};
