/*
 * Manages the weapons through two linked layers: the saved records, and a cache of WeaponData
 * views that pair a record with its table row. Methods that change a weapon go through GetProfile,
 * which makes a missing record for a configured weapon, then edit the record and notify. The
 * queries and card draws walk the cache, so they see just the weapons that have a view; the
 * constructor makes one for each table row. Views see record changes at once because they refer to
 * the record itself.
 */
#include "progression/PlayerWeaponManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/WeaponConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "progression/PlayerLootManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponProfiles.h"
#include "progression/WorldProfiles.h"

namespace {

// Invalid stands for no filter and accepts every weapon.
bool InRange(const WeaponConfig& row, WeaponRangeType range) {
  return range == WeaponRangeType::Invalid || row.RangeType == range;
}

// Adds in 64 bits and clamps, so a huge card count or repair stops at the 32-bit limit instead of
// overflowing.
int32_t SaturatingAdd(int32_t a, int b) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

// The list must not be empty, as there would be no element to return. The result refers into the
// list, so callers copy it before the list goes.
const std::string& Draw(const std::vector<std::string>& ids) {
  return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

}  // namespace

PlayerWeaponManager::PlayerWeaponManager(WeaponProfiles& weapons, WeaponConfigs& configs,
                                         const WorldProfiles& worlds,
                                         const WorldConfigs& worldConfigs)
    : _weapons(weapons), _configs(configs), _worlds(worlds), _worldConfigs(worldConfigs) {
  // Must come before the loop below, which fills the records and would hide that the profile was
  // new.
  if (_weapons.Weapons.empty()) ForceUnlockWeapon(GetDefaultWeaponId());
  // Makes the missing records, still locked, and the views in table order. That order later
  // decides which weapon of a world is due first.
  for (const WeaponConfig* row : _configs.GetConfigs()) GetWeapon(row->Id);
  // Walks the cache, so it needs the views made above.
  FullInstantRepairAllWeapons();
}

PlayerWeaponManager::~PlayerWeaponManager() = default;

std::string PlayerWeaponManager::GetDefaultWeaponId() const {
  const WeaponConfig* row = _configs.GetDefaultConfig();
  return row ? row->Id : std::string();
}

const WeaponConfig* PlayerWeaponManager::GetWeaponConfig(std::string_view weaponId) const {
  return _configs.GetConfig(weaponId);
}

WeaponProfile* PlayerWeaponManager::FindProfile(std::string_view weaponId) const {
  for (WeaponProfile& record : _weapons.Weapons)
    if (record.Id == weaponId) return &record;
  return nullptr;
}

// Asking is enough to create: a configured weapon without a record gets one at level 1 with base
// HP, no cards and the new mark. Null means that there is neither a record nor a table row.
WeaponProfile* PlayerWeaponManager::GetProfile(std::string_view weaponId) {
  if (WeaponProfile* record = FindProfile(weaponId)) return record;
  const WeaponConfig* row = _configs.GetConfig(weaponId);
  if (!row) return nullptr;
  return &_weapons.Weapons.emplace_back(WeaponProfile{row->Id, 1, row->HpMaxBase, 0, true});
}

WeaponData* PlayerWeaponManager::GetWeapon(std::string_view weaponId) {
  WeaponProfile* record = GetProfile(weaponId);
  if (!record) {
    engine::Log::Warning("GetWeapon() can't find a weapon profile for " + std::string(weaponId));
    return nullptr;
  }
  // A view is recognised by the address of its record, so records must stay where they are while
  // views exist.
  for (const std::unique_ptr<WeaponData>& view : _cache)
    if (&view->Profile == record) return view.get();
  const WeaponConfig* row = _configs.GetConfig(weaponId);
  // A saved record can name a weapon the table lacks; it is kept but gets no view.
  if (!row) {
    engine::Log::Warning("Can't find weapon config for " + std::string(weaponId));
    return nullptr;
  }
  return _cache.emplace_back(std::make_unique<WeaponData>(*row, *record)).get();
}

// Ids without a view are left out, so the result can be shorter than the input and positions need
// not match.
std::vector<WeaponData*> PlayerWeaponManager::GetWeapons(
    const std::vector<std::string>& weaponIds) {
  std::vector<WeaponData*> views;
  for (const std::string& id : weaponIds) {
    if (!GetProfile(id)) {
      engine::Log::Warning("Can't get weapon [" + id + "] because player doesn't own it!");
      continue;
    }
    if (WeaponData* view = GetWeapon(id)) views.push_back(view);
  }
  return views;
}

void PlayerWeaponManager::ForceUnlockWeapon(std::string_view weaponId) {
  WeaponProfile* record = GetProfile(weaponId);
  if (!record) return;
  if (record->CardCollectedCount > 0) {
    engine::Log::Warning("Weapon was already unlocked... " + std::string(weaponId));
    return;
  }
  // One card is what makes a weapon unlocked. Clearing the mark keeps a forced unlock out of
  // HasNewCards.
  record->CardCollectedCount = 1;
  record->IsNew = false;
  _events.OnWeaponUnlocked(record->Id);
}

void PlayerWeaponManager::AddCards(std::string_view weaponId, int cardAmount) {
  WeaponProfile* record = GetProfile(weaponId);
  if (!record) return;
  // Taken before the count changes. Going from 0 to 3 cards notifies the unlock and then the
  // collection; going from 3 to 5 notifies the collection alone.
  const bool wasLocked = record->CardCollectedCount == 0;
  record->CardCollectedCount = SaturatingAdd(record->CardCollectedCount, cardAmount);
  // The id is copied: a listener may add records, and the notification outlives no record.
  const std::string id = record->Id;
  if (wasLocked) _events.OnWeaponUnlocked(id);
  _events.OnWeaponCardCollected(id);
}

void PlayerWeaponManager::LevelUp(std::string_view weaponId) {
  if (!GetProfile(weaponId)) return;
  WeaponData* weapon = GetWeapon(weaponId);
  if (!weapon) return;
  if (!weapon->CardObjectiveReached()) {
    engine::Log::Warning("LevelUp failed! UI shouldn't have let the player level up this");
    return;
  }
  weapon->Profile.Level = SaturatingAdd(weapon->Profile.Level, 1);
  // The level is raised first, so the weapon ends up with the full HP of its new level.
  weapon->SetHP(GetHPMax(weaponId, weapon->Level()));
  _events.OnLevelUp(weapon->Id());
}

int PlayerWeaponManager::GetHPMax(std::string_view weaponId, int level) const {
  const WeaponConfig* row = _configs.GetConfig(weaponId);
  return row ? row->GetHPMax(level) : 0;
}

void PlayerWeaponManager::Heal(std::string_view weaponId, int repairAmount, bool skipFX) {
  WeaponProfile* record = GetProfile(weaponId);
  if (!record) return;
  const int max = GetHPMax(weaponId, record->Level);
  // With 80 HP of 100, a repair of 50 stops at 100, yet listeners are told the requested 50.
  record->HP = std::min(SaturatingAdd(record->HP, repairAmount), max);
  const std::string id = record->Id;
  _events.OnRepaired(id, repairAmount, skipFX);
}

void PlayerWeaponManager::FullInstantRepair(std::string_view weaponId) {
  WeaponProfile* record = GetProfile(weaponId);
  if (!record) return;
  // Negative when the saved HP exceeds the maximum: 120 of 100 gives -20, and Heal brings it down
  // to 100. A weapon already full still notifies, with 0.
  const int missing = static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>(GetHPMax(weaponId, record->Level)) - record->HP, INT_MIN, INT_MAX));
  Heal(weaponId, missing, false);
}

void PlayerWeaponManager::FullInstantRepairAllWeapons() {
  // Sets the views directly, so no repair notification goes out, unlike FullInstantRepair.
  for (const std::unique_ptr<WeaponData>& view : _cache) view->SetHP(view->HPMax());
}

int PlayerWeaponManager::EndGameChestSpawned(std::string_view worldId) const {
  for (const WorldProfile& world : _worlds.Worlds)
    if (world.Id == worldId) return world.EndGameChestSpawned;
  // A world without a record has shown no end chest, so none of its weapons is due.
  return 0;
}

// Chooses in stages: without a world, a draw from the unlocked weapons; with one, first a due
// weapon that is still locked, then a draw from this and earlier worlds, locked weapons included.
// The range's default stands in for an empty list, and the result is an empty id if there is no
// default either.
std::string PlayerWeaponManager::GetRandomCardId(std::string_view worldId, WeaponRangeType range) {
  auto rangeDefault = [&]() -> std::string {
    const WeaponConfig* row = _configs.GetDefaultConfigForRange(range);
    return row ? row->Id : std::string();
  };
  if (worldId.empty()) {
    std::vector<std::string> ids;
    for (const std::unique_ptr<WeaponData>& view : _cache)
      if (view->Unlocked() && InRange(view->Config, range)) ids.push_back(view->Id());
    if (ids.empty()) ids.push_back(rangeDefault());
    return Draw(ids);
  }
  // One more of the world's weapons becomes due with every end chest the world has shown.
  const int due = EndGameChestSpawned(worldId);
  const std::vector<WeaponData*> worldWeapons = GetWorldWeapons(worldId);
  // With 2 chests shown and weapons A unlocked, B and C locked, B is returned. Once A and B are
  // both unlocked, C is not yet due and the draw below decides. The range plays no part in this
  // step.
  for (int i = 0; i < due && i < static_cast<int>(worldWeapons.size()); ++i)
    if (!worldWeapons[static_cast<size_t>(i)]->Unlocked())
      return worldWeapons[static_cast<size_t>(i)]->Id();
  const std::vector<std::string> ids = GetWeaponIds(worldId, range);
  // No weapon of this range in this or an earlier world: the range's default rather than a
  // draw from nothing.
  if (ids.empty()) return rangeDefault();
  return Draw(ids);
}

std::vector<WeaponData*> PlayerWeaponManager::GetWorldWeapons(std::string_view worldId) const {
  std::vector<WeaponData*> views;
  for (const std::unique_ptr<WeaponData>& view : _cache)
    if (view->Config.WorldId == worldId) views.push_back(view.get());
  return views;
}

// Collects the weapons of the given world and those before it by index: asking for index 1 takes
// worlds 0 and 1 and leaves out 2. An unknown world sets no upper limit. Weapons whose own world
// is unknown are left out.
std::vector<std::string> PlayerWeaponManager::GetWeaponIds(std::string_view worldId,
                                                           WeaponRangeType range) const {
  const WorldConfig& world = _worldConfigs.GetConfig(worldId);
  std::vector<std::string> ids;
  for (const std::unique_ptr<WeaponData>& view : _cache) {
    const WorldConfig& weaponWorld = _worldConfigs.GetConfig(view->Config.WorldId);
    if (!weaponWorld.IsValid()) continue;
    if (world.IsValid() && weaponWorld.Index > world.Index) continue;
    if (InRange(view->Config, range)) ids.push_back(view->Id());
  }
  return ids;
}

std::vector<std::string> PlayerWeaponManager::GetUnlockedWeaponIds() const {
  std::vector<std::string> ids;
  for (const std::unique_ptr<WeaponData>& view : _cache)
    if (view->Unlocked()) ids.push_back(view->Id());
  return ids;
}

// Each price is compared with the whole purse, not with what earlier upgrades would leave: 100
// coins and two ready weapons at 80 count as 2.
int PlayerWeaponManager::GetUpgradableWeaponCount(const PlayerLootManager& lootManager) const {
  int count = 0;
  for (const std::unique_ptr<WeaponData>& view : _cache)
    if (!view->HasReachMaxLevel() && view->Unlocked() && view->CardObjectiveReached() &&
        lootManager.CanAfford(LootConfigs::LOOT_COIN, view->GetLevelUpPriceAmount()))
      ++count;
  return count;
}

// Leaves out the coin test, so it can be true while GetUpgradableWeaponCount is 0.
bool PlayerWeaponManager::CanUpgradeOneCard() const {
  return std::any_of(_cache.begin(), _cache.end(), [](const std::unique_ptr<WeaponData>& view) {
    return !view->HasReachMaxLevel() && view->Unlocked() && view->CardObjectiveReached();
  });
}

bool PlayerWeaponManager::HasNewCards() const {
  return std::any_of(_cache.begin(), _cache.end(), [](const std::unique_ptr<WeaponData>& view) {
    // New records carry the mark while still locked, so the unlock test is needed too.
    return view->Unlocked() && view->Profile.IsNew;
  });
}

void PlayerWeaponManager::SetHasSeen(std::string_view weaponId) {
  const std::string id(weaponId);
  if (WeaponProfile* record = GetProfile(weaponId)) record->IsNew = false;
  // Sent even when no record was found.
  _events.OnNewWeaponSeen(id);
}
