/*
 * Keeps the hero records, the equipped weapons and the free heals of the saved profile, and builds
 * HeroData views on demand from a table row, a record and the current weapons. Changes go into the
 * record first, and most are then announced through an event. GetHeroData creates a missing
 * record, while AddCards, LevelUp and InstantHeal ignore a hero without one. The weapon manager is
 * held by reference and must outlive this object.
 */
#include "progression/PlayerHeroManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "foundation/tables/HeroConfigs.h"
#include "foundation/tables/LootConfigs.h"
#include "progression/HeroData.h"
#include "progression/HeroProfiles.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"

namespace {

// Adds in 64 bits and clamps, so 2147483647 + 1 stays at 2147483647 instead of overflowing.
int32_t SaturatingAdd(int32_t a, int b) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

}  // namespace

PlayerHeroManager::PlayerHeroManager(HeroProfiles& heroes, HeroConfigs& configs,
                                     PlayerWeaponManager& weapons)
    : _heroes(heroes), _configs(configs), _weaponManager(weapons) {
  if (_heroes.Heroes.empty()) {
    if (const HeroConfig* row = _configs.GetDefaultConfig())
      // Owned from the start: one card, not new.
      _heroes.Heroes.push_back(HeroProfile{row->Id, 1, row->HpMaxBase, 1, false});
  }
  // Only here: a stored profile with an empty list gets the default weapon and the free heals
  // again.
  if (_heroes.EquippedWeaponIds.empty()) {
    _heroes.EquippedWeaponIds.push_back(_weaponManager.GetDefaultWeaponId());
    _heroes.FreeHealAvailable = kNewAccountFreeHeals;
  }
  // Comes after the default hero was added, so on a new profile the current id names an existing
  // record. Without a default row it stays empty.
  if (_heroes.CurrentHeroId.empty()) _heroes.CurrentHeroId = DefaultHeroId();
  // Removed again in the destructor; a listener left behind would be called on a destroyed
  // manager.
  _weaponManager.Events().WeaponUnlockedEvent.Add(this, &PlayerHeroManager::OnWeaponUnlocked);
  InstantHealAllHeroes();
}

PlayerHeroManager::~PlayerHeroManager() {
  _weaponManager.Events().WeaponUnlockedEvent.Remove(this, &PlayerHeroManager::OnWeaponUnlocked);
}

std::string PlayerHeroManager::DefaultHeroId() const {
  const HeroConfig* row = _configs.GetDefaultConfig();
  // An empty id stands for a table without a default row, and GetRandomCardId passes it on as it
  // is.
  return row ? row->Id : std::string();
}

const std::vector<std::string>& PlayerHeroManager::EquippedWeaponIds() const {
  return _heroes.EquippedWeaponIds;
}

HeroProfile* PlayerHeroManager::FindProfile(std::string_view heroId) const {
  for (HeroProfile& record : _heroes.Heroes)
    if (record.Id == heroId) return &record;
  return nullptr;
}

std::unique_ptr<HeroData> PlayerHeroManager::MakeView(HeroProfile& record) {
  // A record can name a hero the table lacks; the result is then null, and callers that loop over
  // the records skip it.
  const HeroConfig* row = _configs.GetConfig(record.Id);
  if (!row) {
    engine::Log::Warning("Failed to make the hero view of '" + record.Id +
                         "': the hero table has no such hero");
    return nullptr;
  }
  return std::make_unique<HeroData>(*row, record,
                                    _weaponManager.GetWeapons(_heroes.EquippedWeaponIds), _events);
}

std::unique_ptr<HeroData> PlayerHeroManager::GetHeroData(std::string_view heroId) {
  HeroProfile* record = FindProfile(heroId);
  if (!record) {
    // The table is asked before anything is stored, so an unknown id leaves no record behind.
    const HeroConfig* row = _configs.GetConfig(heroId);
    if (!row) {
      engine::Log::Warning("Failed to make the hero view of '" + std::string(heroId) +
                           "': the hero table has no such hero");
      return nullptr;
    }
    // Starts with no cards but marked as new, so HasNewCards passes over it until AddCards gives
    // it a card.
    record = &_heroes.Heroes.emplace_back(HeroProfile{row->Id, 1, row->HpMaxBase, 0, true});
  }
  return MakeView(*record);
}

std::unique_ptr<HeroData> PlayerHeroManager::GetCurrentHeroData() {
  return GetHeroData(_heroes.CurrentHeroId);
}

const std::string& PlayerHeroManager::GetCurrentHeroId() const { return _heroes.CurrentHeroId; }

void PlayerHeroManager::SetCurrentHero(std::string_view heroId) {
  if (heroId == _heroes.CurrentHeroId) return;
  // Set before the view is made, because GetCurrentHeroData reads it. That call also gives a hero
  // chosen for the first time its record.
  _heroes.CurrentHeroId = std::string(heroId);
  const std::unique_ptr<HeroData> hero = GetCurrentHeroData();
  // The view is null when the table lacks the hero and is destroyed on return, so listeners must
  // test the pointer and must not keep it.
  _events.OnHeroSelected(hero.get());
}

void PlayerHeroManager::AddCards(std::string_view heroId, int cardAmount) {
  HeroProfile* record = FindProfile(heroId);
  if (!record) return;
  record->CardCollectedCount = SaturatingAdd(record->CardCollectedCount, cardAmount);
  const std::unique_ptr<HeroData> hero = GetCurrentHeroData();
  _events.OnHeroCardCollected(hero.get());
}

void PlayerHeroManager::LevelUp(std::string_view heroId) {
  HeroProfile* record = FindProfile(heroId);
  if (!record) return;
  const std::unique_ptr<HeroData> before = MakeView(*record);
  if (!before) return;
  // Cards are the one condition tested, and no coins are taken here.
  if (!before->CardObjectiveReached()) {
    engine::Log::Warning("LevelUp failed! UI shouldn't have let the player level up this");
    return;
  }
  record->Level = SaturatingAdd(record->Level, 1);
  // The level is raised first and its new value passed on, so the hero is filled up to the new
  // level's maximum.
  record->HP = before->GetHPMax(record->Level);
  const std::unique_ptr<HeroData> hero = MakeView(*record);
  _events.OnHeroLevelUp(hero.get());
}

int PlayerHeroManager::GetLevelUpPriceAmount(std::string_view heroId) {
  // Goes through GetHeroData, so asking the price for a hero without a record creates that record.
  const std::unique_ptr<HeroData> hero = GetHeroData(heroId);
  return hero ? hero->GetLevelUpPriceAmount() : 0;
}

void PlayerHeroManager::InstantHeal(std::string_view heroId) {
  HeroProfile* record = FindProfile(heroId);
  if (!record) return;
  // Spends a free heal even when the hero is at full health. With none left the hero is healed all
  // the same, since no price is checked or charged here.
  if (_heroes.FreeHealAvailable > 0) --_heroes.FreeHealAvailable;
  if (const HeroConfig* row = _configs.GetConfig(record->Id))
    record->HP = row->GetHPMax(record->Level);
}

void PlayerHeroManager::InstantHealAllHeroes() {
  for (HeroProfile& record : _heroes.Heroes) InstantHeal(record.Id);
}

void PlayerHeroManager::Heal(int healAmount) {
  if (const std::unique_ptr<HeroData> hero = GetCurrentHeroData()) Heal(*hero, healAmount, false);
}

void PlayerHeroManager::Heal(HeroData& hero, int healAmount, bool skipFX) {
  const int max = hero.GetMaxHP();
  const int before = hero.Profile.HP;
  // With a maximum of 100, 90 HP and a heal of 25, HP becomes 100 and the event reports 10. HP
  // above the maximum is brought down to it: 120 gives 100 and a reported -20.
  hero.Profile.HP = std::min(SaturatingAdd(before, healAmount), max);
  const int added = static_cast<int>(
      std::min<int64_t>(static_cast<int64_t>(max) - before, static_cast<int64_t>(healAmount)));
  _events.OnHeroHealed(&hero, added, skipFX);
}

void PlayerHeroManager::SetEquippedWeapons(const std::vector<std::string>& weaponIds) {
  // A copy first: the caller may pass the saved list itself.
  const std::vector<std::string> ids = weaponIds;
  _heroes.EquippedWeaponIds.clear();
  _heroes.EquippedWeaponIds.insert(_heroes.EquippedWeaponIds.end(), ids.begin(), ids.end());
  _events.OnWeaponsUpdated(_weaponManager.GetWeapons(ids));
}

void PlayerHeroManager::OnWeaponUnlocked(const std::string& weaponId) {
  // Fills the list up to the automatic limit and then leaves it alone. No event is raised; views
  // made afterwards pick the weapon up from the list.
  if (_heroes.EquippedWeaponIds.size() < static_cast<size_t>(kMaxAutoEquipped))
    _heroes.EquippedWeaponIds.push_back(weaponId);
}

int PlayerHeroManager::GetUpgradableHeroCount(const PlayerLootManager& lootManager) {
  int count = 0;
  for (HeroProfile& record : _heroes.Heroes) {
    const std::unique_ptr<HeroData> hero = MakeView(record);
    // The maximum level is tested before cards and price, so neither is asked for a hero that
    // cannot rise further. Each hero is measured against the full balance: with 100 coins, two
    // heroes costing 100 each count as 2.
    if (hero && hero->Unlocked() && !hero->HasReachMaxLevel() && hero->CardObjectiveReached() &&
        lootManager.CanAfford(LootConfigs::LOOT_COIN, hero->GetLevelUpPriceAmount()))
      ++count;
  }
  return count;
}

// Leaves coins out and stops at the first match, so it can be true while GetUpgradableHeroCount
// returns 0.
bool PlayerHeroManager::CanUpgradeOneCard() {
  for (HeroProfile& record : _heroes.Heroes) {
    const std::unique_ptr<HeroData> hero = MakeView(record);
    if (hero && hero->Unlocked() && !hero->HasReachMaxLevel() && hero->CardObjectiveReached())
      return true;
  }
  return false;
}

bool PlayerHeroManager::HasNewCards() {
  return std::any_of(_heroes.Heroes.begin(), _heroes.Heroes.end(), [](const HeroProfile& record) {
    return record.CardCollectedCount > 0 && record.IsNew;
  });
}

void PlayerHeroManager::SetHasSeen(std::string_view heroId) {
  if (HeroProfile* record = FindProfile(heroId)) record->IsNew = false;
  // Raised even when the id has no record, so listeners cannot take it as proof that a mark was
  // cleared.
  _events.OnNewHeroSeen();
}

std::string PlayerHeroManager::GetRandomCardId(std::string_view /*worldId*/) const {
  return DefaultHeroId();
}

bool PlayerHeroManager::IsNextHealFree() const { return _heroes.FreeHealAvailable > 0; }

int PlayerHeroManager::GetHPMax(const HeroConfig& config, int level) {
  return config.GetHPMax(level);
}
