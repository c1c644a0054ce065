/*
 * Counts chest openings against their limits and hands out views of the chests. The constructor
 * creates the saved records of a new profile and then caches a view for each of the four known
 * ids, which GetChestData returns. Making a view and redeeming both look for a saved record
 * through GetSavedChestProfile and fall back to a new one.
 */
#include "progression/PlayerChestManager.h"

#include "engine/core/Log.h"
#include "foundation/tables/ChestConfigs.h"
#include "progression/ChestData.h"
#include "progression/ChestProfiles.h"

namespace {

std::unique_ptr<ChestProfile> NewChestProfile(std::string id) {
  auto profile = std::make_unique<ChestProfile>();
  profile->Id = std::move(id);
  profile->ChestStartedDate.Time = DateTime::UtcNow();
  return profile;
}

}  // namespace

PlayerChestManager::PlayerChestManager(ChestProfiles& chests, TimeManager& timeManager)
    : _profiles(chests), _timeManager(&timeManager) {
  // A missing free record marks a new profile, and both records are then made together.
  if (!_profiles.ChestFree) {
    _profiles.ChestAds = NewChestProfile(ChestConfigs::Instance().GetConfig(kAdsChestId).Id);
    _profiles.ChestFree = NewChestProfile(ChestConfigs::CHEST_TIMEDFREE_ID);
  }
  // The records have to exist by now, or MakeChestData would give the free chest's view a record
  // that is not saved.
  for (const char* id : {kAdsChestId, ChestConfigs::CHEST_TIMEDFREE_ID,
                         ChestConfigs::CHEST_PREMIUM_ID1, ChestConfigs::CHEST_PREMIUM_ID2})
    _chestDataCache.emplace_back(id, MakeChestData(id));
}

PlayerChestManager::~PlayerChestManager() = default;

ChestProfile* PlayerChestManager::GetSavedChestProfile(std::string_view chestId) {
  if (_profiles.ChestAds && _profiles.ChestAds->Id == chestId) return _profiles.ChestAds.get();
  if (_profiles.ChestFree && _profiles.ChestFree->Id == chestId) return _profiles.ChestFree.get();
  return nullptr;
}

std::shared_ptr<ChestData> PlayerChestManager::MakeChestData(std::string_view id) {
  const ChestConfig& config = ChestConfigs::Instance().GetConfig(id);
  TimeManager* timeManager = _timeManager.get();
  if (ChestProfile* saved = GetSavedChestProfile(id))
    return std::make_shared<ChestData>(config, *saved, _events, timeManager);
  // Here the view is handed the new record itself, whereas a saved one stays owned by the profile.
  return std::make_shared<ChestData>(config, NewChestProfile(std::string(id)), _events,
                                     timeManager);
}

std::shared_ptr<ChestData> PlayerChestManager::GetChestData(std::string_view id) {
  for (const auto& [cachedId, data] : _chestDataCache)
    if (cachedId == id) return data;
  return MakeChestData(id);
}

bool PlayerChestManager::RedeemChest(ChestData& chestData) {
  const ChestConfig& config = chestData.Config();
  engine::Log::Info("attempt at redeeming " + config.Id);
  // Owns the temporary record that profile points at, so it is declared outside the branch to live
  // until the function returns.
  std::unique_ptr<ChestProfile> unsaved;
  ChestProfile* profile = GetSavedChestProfile(config.Id);
  if (!profile) {
    unsaved = NewChestProfile(config.Id);
    profile = unsaved.get();
  }
  // With a Max of 3, counts 0, 1 and 2 pass and 3 is refused.
  if (profile->ChestOpenedCount < config.Max) {
    ++profile->ChestOpenedCount;
    engine::Log::Info("Redeeming " + config.Id +
                      ", ChestOpenedCount = " + std::to_string(profile->ChestOpenedCount));
    // The count has already risen when the view and the listeners hear of the opening.
    chestData.OnRedeemed();
    _events.OnChestRedeemed(config.Id);
    return true;
  }
  engine::Log::Warning(
      profile->Id + ". Chest can't be opened. Max opening count reached. Currently at " +
      std::to_string(profile->ChestOpenedCount) + ", while max is " + std::to_string(config.Max));
  return false;
}
