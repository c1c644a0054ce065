#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "progression/ChestEvents.h"
#include "progression/TimeManager.h"

class ChestData;
struct ChestProfile;
struct ChestProfiles;

// The shop's chests: the timed free chest, the two premium chests and the advertising chest
// (which has no definition). Only the free and the ads chest keep a saved record; the premium
// chests count their openings on records that are never saved, so they never run out. Opening
// a chest here only counts it: the caller pays the price and grants the rewards.
class PlayerChestManager final {
 public:
  static constexpr const char* kAdsChestId = "chestAds";

  // A new profile gets both saved records; then the views of the ads, free and premium chests
  // are made and kept.
  PlayerChestManager(ChestProfiles& chests, TimeManager& timeManager);
  ~PlayerChestManager();
  PlayerChestManager(const PlayerChestManager&) = delete;
  PlayerChestManager& operator=(const PlayerChestManager&) = delete;

  ChestEvents& Events() { return _events; }

  // The saved record (ads, then free) whose id is chestId, else null: every other chest counts
  // on a new record each time.
  ChestProfile* GetSavedChestProfile(std::string_view chestId);
  // The kept view; for an id without one, a new view that is not kept.
  std::shared_ptr<ChestData> GetChestData(std::string_view id);
  // Counts one opening when the chest has openings left, then raises ChestRedeemedEvent;
  // otherwise warns and returns false. Grants nothing.
  bool RedeemChest(ChestData& chestData);
  void Validate() {}

 private:
  std::shared_ptr<ChestData> MakeChestData(std::string_view id);

  ChestProfiles& _profiles;
  engine::Ref<TimeManager> _timeManager;
  ChestEvents _events;
  std::vector<std::pair<std::string, std::shared_ptr<ChestData>>> _chestDataCache;
};
