/*
 * Ties the saved profile to the managers that work on it. Awake creates the profile, Init hands
 * its parts to the managers and subscribes to the wallet's requests, and the save and quit paths
 * write it back. Awake must therefore come before Init, and the profile has to outlive the
 * managers. OnDestroy removes the managers but keeps the profile, so the methods that can run
 * outside that span test a manager pointer first.
 */
#include "progression/Player.h"

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/HeroConfigs.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/MuseumConfigs.h"
#include "foundation/tables/WeaponConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "progression/Cloud.h"
#include "progression/LootKeyManager.h"
#include "progression/LootLimitsManager.h"
#include "progression/MonsterMissionManager.h"
#include "progression/PlayerChestManager.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerItemInventory.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerMuseumManager.h"
#include "progression/PlayerProfile.h"
#include "progression/PlayerRemoteRewardManager.h"
#include "progression/PlayerRewardManager.h"
#include "progression/PlayerSettingsManager.h"
#include "progression/PlayerStatsManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/TimeManager.h"
#include "shell/account/UserLoginObj.h"
#include "shell/account/WebPayManager.h"

Player::Player() = default;
Player::~Player() {
  // The wallet may be gone by now, and then there is no subscription left to remove.
  if (WebPayManager* pay = WebPayManager::instance()) {
    pay->SetGemsRequested.Remove(this, &Player::OnServerGems);
    pay->ChangeGemsRequested.Remove(this, &Player::OnServerTopUp);
  }
}

void Player::OnServerGems(int num) {
  // The subscription lasts until the destructor, while OnDestroy has already emptied this pointer,
  // so a request can arrive in between.
  if (_lootManager) _lootManager->SetGems(num);
}

void Player::OnServerTopUp(int num) {
  if (_lootManager) _lootManager->ChangeGems(num);
}

void Player::Awake() { _profile = std::make_unique<PlayerProfile>(kProfileKey); }

Player& Player::Init() {
  PlayerProfile& p = *_profile;
  TimeManager& time = TimeManager::Instance();
  // The order matters where a manager's construction uses an earlier one: heroes equip the
  // default weapon, keys listen to the loot, quests read weapons and kill counts.
  _weaponManager = std::make_unique<::PlayerWeaponManager>(p.Weapons, WeaponConfigs::Instance(),
                                                           p.Worlds, WorldConfigs::Instance());
  _heroManager =
      std::make_unique<::PlayerHeroManager>(p.Heroes, HeroConfigs::Instance(), *_weaponManager);
  _levelManager = std::make_unique<::PlayerLevelManager>(
      p.Worlds, AdventureLevelConfigs::Instance(), WorldConfigs::Instance());
  _lootManager = std::make_unique<::PlayerLootManager>(p.Loots, LootConfigs::Instance());
  _settingsManager = std::make_unique<::PlayerSettingsManager>(p.Settings);
  _statsManager = std::make_unique<::PlayerStatsManager>(p.Stats);
  _chestManager = std::make_unique<::PlayerChestManager>(p.Chests, time);
  _lootLimitsManager = std::make_unique<::LootLimitsManager>(p.LootLimits);
  _museumManager =
      std::make_unique<::PlayerMuseumManager>(p.Museum, MuseumConfigs::Instance(), time);
  _lootKeyManager = std::make_unique<::LootKeyManager>(p.Keys, *_lootManager, time);
  _itemInventory = std::make_unique<::PlayerItemInventory>(*_weaponManager);
  _monsterMissions = std::make_unique<::MonsterMissionManager>(p.MonsterMissions, time,
                                                               *_weaponManager, *_statsManager);
  // It receives the whole player, so the managers it can reach through it have to exist already;
  // the remote reward manager is the one still null at this point.
  _rewardManager = std::make_unique<::PlayerRewardManager>(*this);
  const std::optional<CloudUser>& cloudUser = Cloud::Instance().CurrentUser();
  // The signed-in user's identifier is preferred, with the profile's own as the fallback, and the
  // choice is made once, here. The callback captures this player, so the manager must not outlive
  // it.
  _remoteRewardManager = std::make_unique<::PlayerRemoteRewardManager>(
      cloudUser ? cloudUser->PlayfabId : p.UID(), p.RemoteRewards, *_rewardManager,
      [this] { Save(); });

  WebPayManager& pay = WebPayManager::Instance();
  // Subscribed once the loot manager exists; a request arriving before that would be dropped by
  // the null test in the handler.
  pay.SetGemsRequested.Add(this, &Player::OnServerGems);
  pay.ChangeGemsRequested.Add(this, &Player::OnServerTopUp);

  // Last: the shell's re-login may set the rubies, so it waits for the loot manager.
  if (UserLoginObj* login = UserLoginObj::instance())
    login->isCanSignIn = true;
  else
    engine::Log::Error("Failed to allow the quiet re-login: no 'UserLoginObj' instance");
  return *this;
}

const std::string& Player::UID() const { return _profile->UID(); }

bool Player::IsBetaWarningSeen() const { return _profile->Announcement.BetaWarningSeen; }

void Player::SetBetaWarningSeen() { _profile->Announcement.BetaWarningSeen = true; }

std::string Player::ToJson() const { return _profile->ToJson(); }

void Player::InstantHealAllHeroes() {
  if (_heroManager) _heroManager->InstantHealAllHeroes();
}

void Player::FullInstantRepairAllWeapons() {
  if (_weaponManager) _weaponManager->FullInstantRepairAllWeapons();
}

void Player::Save() {
  // The profile is written first so that the flush takes it along; in the other order this write
  // would wait for a later flush.
  _profile->Save();
  engine::Settings().Save();
}

void Player::OnAppPause() {
  // One pointer answers for the stats and museum managers too: Init builds the key manager after
  // them and OnDestroy resets it before them, so when it is set, both exist.
  if (!_lootKeyManager) return;  // not initialised
  _statsManager->OnAppPause();
  _museumManager->OnAppPause();
  _lootKeyManager->OnAppPause();
}

void Player::OnAppResume() {
  if (!_lootKeyManager) return;
  _statsManager->OnAppResume();
  _lootKeyManager->OnAppResume();
}

void Player::OnApplicationQuit() {
  // The managers put their last changes into the profile before it is written below; afterwards
  // they would miss the save.
  if (_lootKeyManager) {
    _museumManager->OnAppQuit();
    _lootKeyManager->OnAppQuit();
  }
  // Tested apart from the managers, because the profile exists from Awake on and is written even
  // if Init has not run.
  if (_profile) _profile->Save();
}

// The profile is left in place, so a Save or ToJson that comes later still has something to work
// on.
void Player::OnDestroy() {
  _remoteRewardManager.reset();
  _rewardManager.reset();
  _monsterMissions.reset();
  _itemInventory.reset();
  _lootKeyManager.reset();
  _museumManager.reset();
  _lootLimitsManager.reset();
  _chestManager.reset();
  _statsManager.reset();
  _settingsManager.reset();
  _lootManager.reset();
  _levelManager.reset();
  // The hero manager's destructor removes its listener through a plain reference to the weapon
  // manager, so resetting the weapon manager first would leave it using a destroyed object.
  _heroManager.reset();
  _weaponManager.reset();
}
