/*
 * Joins a world's table row to its saved record and answers from the two what a battle costs and
 * how far the world has come. The constructor finds or adds a saved record for each mission id of
 * the row and builds a mission over it; the unlock queries then go through those missions. Price
 * and completion are worked out at each call, so they follow the record as it changes.
 */
#include "progression/WorldData.h"

#include <algorithm>
#include <cstdint>

#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/MissionConfigs.h"
#include "foundation/tables/WorldConfig.h"
#include "progression/Mission.h"
#include "progression/MissionFactory.h"
#include "progression/NoMission.h"
#include "progression/WorldProfiles.h"

WorldData::WorldData(const WorldConfig& config, WorldProfile& profile)
    : _config(config), _profile(profile) {
  const MissionConfigs& missions = MissionConfigs::Instance();
  for (const std::string& id : config.MissionIdsToUnlock) {
    const MissionConfig& row = missions.GetConfig(id);
    MissionProfile* saved = nullptr;
    for (MissionProfile& m : profile.Missions)
      if (m.Id == row.Id) {
        // The first record with the id wins; later duplicates are left alone.
        saved = &m;
        break;
      }
    if (!saved) {
      profile.Missions.push_back(MissionProfile{row.Id, row.MissionType, 0, row.Objective, {}, {}});
      // Points at the element inside the profile's list, not at a temporary, so the mission is
      // built over the record that gets saved.
      saved = &profile.Missions.back();
    }
    std::unique_ptr<Mission> mission = MissionFactory::Create(saved, row);
    // A NoMission is dropped here, so it counts neither in the mean progress nor in the completion
    // test; its record stays in the profile.
    if (!dynamic_cast<NoMission*>(mission.get())) _unlockMissions.push_back(std::move(mission));
  }
}

// Defined here because destroying the unique_ptrs needs the full Mission type, which the header
// only declares.
WorldData::~WorldData() = default;

LootProfile WorldData::GetPlayPrice() const {
  // Wide, so a long-played world cannot overflow past the cap.
  const int64_t amount = static_cast<int64_t>(_config.PriceToPlay.Amount) +
                         static_cast<int64_t>(_profile.GamePlayed) * _config.PricePlayIncrement;
  // With a price of 100, a step of 10 and a cap of 150, 3 battles give 130, and 8 give 180, cut to
  // 150.
  return LootProfile::Create(_config.PriceToPlay.LootId, static_cast<int32_t>(std::min<int64_t>(
                                                             _config.PriceAmountMax, amount)));
}

int WorldData::GetLevelCount() const {
  return static_cast<int>(AdventureLevelConfigs::Instance().GetConfigs(_config.Id).size());
}

float WorldData::GetCompletion01() const {
  const int last = GetLevelCount() - 1;
  // A world of one level (or none) has no span to divide by.
  if (last <= 0) return _profile.LastCompletedLevelIndex >= 0 && last == 0 ? 1.0f : 0.0f;
  // In a world of 5 levels, a highest win at index 2 gives 2 / 4 = 0.5, while winning just the
  // first level still gives 0.
  const float x = static_cast<float>(_profile.LastCompletedLevelIndex) / static_cast<float>(last);
  // Before any win the index is -1, which would otherwise give a negative share.
  return std::max(0.0f, x);
}

std::string WorldData::GetLevelId(int levelIndex) const {
  const AdventureLevelConfig* row =
      AdventureLevelConfigs::Instance().GetConfigByIndex(_config.Id, levelIndex);
  // An index without a row gives a null row, turned into empty text here.
  return row ? row->Id : std::string();
}

float WorldData::GetUnlockCompletion01() const {
  // Also keeps the mean below from dividing by zero.
  if (_unlockMissions.empty()) return 1;
  float sum = 0;
  for (const auto& mission : _unlockMissions) sum += mission->Progress01();
  // Each mission weighs the same: progress of 1 and 0.5 gives 0.75.
  return sum / static_cast<float>(_unlockMissions.size());
}

bool WorldData::AreMissionsCompleted() const {
  return std::all_of(_unlockMissions.begin(), _unlockMissions.end(),
                     [](const auto& mission) { return mission->Completed(); });
}
