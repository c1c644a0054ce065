/*
 * Keeps the player's progress through worlds and levels, builds the level for the next battle and
 * raises events when something unlocks. A world id leads to a table row, a cached record and a
 * cached view, and the other methods work through these. Battle results come back by level id and
 * move the record's indexes, which the next level choice reads.
 */
#include "progression/PlayerLevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/App.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/MissionConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "progression/LevelData.h"
#include "progression/LootKeyManager.h"
#include "progression/Mission.h"
#include "progression/Player.h"
#include "progression/WorldData.h"
#include "progression/WorldProfiles.h"

PlayerLevelManager::PlayerLevelManager(WorldProfiles& worlds, AdventureLevelConfigs& levels,
                                       WorldConfigs& configs)
    : _worlds(worlds), _levels(levels), _configs(configs) {
  // Both ids must be set before the views are made, as GetWorldData compares each row with
  // LastUnlockedWorldId.
  if (_worlds.LastSelectedWorldId.empty()) SetLastSelectedWorldId(WorldConfigs::DefaultWorldId);
  if (_worlds.LastUnlockedWorldId.empty()) SetLastUnlockedWorldId(WorldConfigs::DefaultWorldId);
  // Table order becomes the order of _worldData, in which RegisterGameEvents looks for the world
  // behind an unlocked one.
  for (const WorldConfig* row : _configs.GetAllConfigs()) GetWorldData(row->Id);
}

PlayerLevelManager::~PlayerLevelManager() = default;

const std::string& PlayerLevelManager::LastSelectedWorldId() const {
  return _worlds.LastSelectedWorldId;
}

void PlayerLevelManager::SetLastSelectedWorldId(const std::string& worldId) {
  _worlds.LastSelectedWorldId = worldId;
  _events.OnLastSelectedWorldIdChanged(worldId);
}

const std::string& PlayerLevelManager::LastUnlockedWorldId() const {
  return _worlds.LastUnlockedWorldId;
}

void PlayerLevelManager::SetLastUnlockedWorldId(const std::string& worldId) {
  _worlds.LastUnlockedWorldId = worldId;
  _events.OnWorldUnlocked(worldId);
}

WorldData& PlayerLevelManager::GetWorldData(std::string_view worldId) {
  if (const auto it = _worldDataById.find(worldId); it != _worldDataById.end()) return *it->second;
  const WorldConfig& row = _configs.GetConfig(worldId);
  auto data = std::make_unique<WorldData>(row, GetWorldProfile(worldId));
  // Worked out once, when the view is made: with the last unlocked world at Index 2, rows 0 to 2
  // are unlocked and row 3 is locked. Later changes of the saved id don't touch it, so UnlockWorld
  // sets the flag itself.
  data->SetUnlocked(_configs.GetConfig(_worlds.LastUnlockedWorldId).Index >= row.Index);
  WorldData& kept = *data;
  _worldData.push_back(std::move(data));
  _worldDataById.emplace(std::string(worldId), &kept);
  return kept;
}

// Looks in the cache, then in the saved list, then makes a record. The cache holds raw pointers
// into the lists; a std::list keeps its elements in place as it grows, but a record must not be
// erased while this manager lives.
WorldProfile& PlayerLevelManager::GetWorldProfile(std::string_view worldId) {
  if (const auto it = _worldProfileById.find(worldId); it != _worldProfileById.end())
    return *it->second;
  WorldProfile* found = nullptr;
  for (WorldProfile& saved : _worlds.Worlds)
    if (saved.Id == worldId) {
      found = &saved;
      break;
    }
  if (!found) {
    const WorldConfig& row = _configs.GetConfig(worldId);
    // An id outside the table would be saved under the invalid world's id: keep it unsaved.
    RecordList<WorldProfile>& into = row.IsValid() ? _worlds.Worlds : _unsavedProfiles;
    into.push_back(GetNewWorldProfile(row));
    found = &into.back();
  }
  _worldProfileById.emplace(std::string(worldId), found);
  return *found;
}

WorldProfile PlayerLevelManager::GetNewWorldProfile(const WorldConfig& worldConfig) {
  WorldProfile profile;
  profile.Id = worldConfig.Id;
  profile.EndGameChestSpawned = worldConfig.Id == WorldConfigs::DefaultWorldId ? 1 : 0;
  // -1 means no level won: the first frontier win adds one and gives index 0.
  profile.LastCompletedLevelIndex = -1;
  const MissionConfigs& missions = MissionConfigs::Instance();
  for (const std::string& id : worldConfig.MissionIdsToUnlock) {
    const MissionConfig& row = missions.GetConfig(id);
    if (!row.IsValid()) continue;
    profile.Missions.push_back(MissionProfile{row.Id, row.MissionType, 0, row.Objective, {}, {}});
  }
  return profile;
}

const AdventureLevelConfig* PlayerLevelManager::DefaultLevel() const {
  return _levels.GetDefaultConfig();
}

std::unique_ptr<LevelData> PlayerLevelManager::GetLastNonCompletedLevel(std::string_view worldId) {
  const std::string id(worldId.empty() ? std::string_view(LastSelectedWorldId()) : worldId);
  const AdventureLevelConfig* row = nullptr;
  // Checked first, so an unknown id gets no throwaway record just to read a frontier from it.
  if (_configs.GetConfig(id).IsValid()) {
    row = _levels.GetConfigByIndex(id, GetWorldProfile(id).LastUnlockedLevelIndex);
    // A saved frontier past the world's levels (a damaged profile) falls back like an unknown
    // world.
    if (!row)
      engine::Log::Warning("Failed to find the frontier level of world '" + id +
                           "': no level at index " +
                           std::to_string(GetWorldProfile(id).LastUnlockedLevelIndex));
  }
  if (!row) row = DefaultLevel();
  if (!row) return nullptr;
  return LevelData::CreateLevelAdventure(*row, GetWorldData(row->WorldId));
}

std::unique_ptr<LevelData> PlayerLevelManager::GetNextCustomLevel(WorldData& worldData,
                                                                  bool hasUsedChestKey) {
  const std::string& worldId = worldData.Config().Id;
  const WorldProfile& profile = worldData.Profile();
  const int n = worldData.GetLevelCount();
  // With 10 levels the world is finished once the completed index reaches 9. The frontier index
  // can't tell, as it is already 9 before that level is won.
  const bool finished = !(profile.LastCompletedLevelIndex < n - 1);
  const std::unique_ptr<LevelData> frontier = GetLastNonCompletedLevel(worldId);
  if (!frontier) return nullptr;
  const int i = frontier->LevelIndex();
  if (!finished && !profile.LastGameLost && hasUsedChestKey)
    return LevelData::CreateCustomLevel(frontier->Config(), frontier->WorldData(), frontier->Id(),
                                        i);

  // A replay of one of the levels before the frontier (and the frontier too once the world is
  // finished); the frontier itself when there is none before it.
  const int low = std::max(0, i - 10);
  // Frontier 15 gives rows 5 to 14 in an unfinished world and 5 to 15 in a finished one. Frontier
  // 0 in an unfinished world gives high -1, below low, so row 0 is taken.
  const int high = finished ? i : i - 1;
  const int j = high < low ? 0 : engine::Random::Range(low, high + 1);
  const AdventureLevelConfig* row = _levels.GetConfigByIndex(worldId, j);
  if (!row) row = &frontier->Config();
  if (row->WorldId != worldId)
    engine::Log::Warning(
        "Something went wrong with Level generation. Was expecting a level from world " + worldId +
        ", but got one from world " + row->WorldId);
  // The drawn row supplies the content, while id and index stay the frontier's.
  return LevelData::CreateCustomLevel(*row, GetWorldData(row->WorldId), frontier->Id(), i);
}

void PlayerLevelManager::OnGameReadyToStart(const LevelData& level) {
  ++GetWorldProfile(level.WorldId()).GamePlayed;
}

void PlayerLevelManager::OnEndGameChestSpawned(const LevelData& level) {
  ++GetWorldProfile(level.WorldId()).EndGameChestSpawned;
}

void PlayerLevelManager::OnLevelCompleted(std::string_view levelId) {
  const AdventureLevelConfig* row = _levels.GetConfig(levelId);
  if (!row) {
    engine::Log::Warning("Failed to complete level '" + std::string(levelId) + "': no such level");
    return;
  }
  WorldData& world = GetWorldData(row->WorldId);
  WorldProfile& profile = world.Profile();
  const int last = world.GetLevelCount() - 1;
  // Cleared before the frontier check, so winning a replay also lets the next chest key lead to
  // the frontier again.
  profile.LastGameLost = false;
  if (row->Index != profile.LastUnlockedLevelIndex) return;
  const int before = profile.LastUnlockedLevelIndex;
  // Both indexes stop at the last level. With 10 levels, winning level index 8 moves the frontier
  // to 9 and raises the event; winning 9 moves only the completed index, from 8 to 9, and returns
  // before the event.
  profile.LastUnlockedLevelIndex = std::min(before + 1, last);
  profile.LastCompletedLevelIndex = std::min(profile.LastCompletedLevelIndex + 1, last);
  if (profile.LastUnlockedLevelIndex == before) return;
  const std::string unlocked = world.GetLevelId(profile.LastUnlockedLevelIndex);
  if (!unlocked.empty()) _events.OnLevelUnlocked(unlocked);
}

void PlayerLevelManager::OnLevelLost(std::string_view levelId) {
  const AdventureLevelConfig* row = _levels.GetConfig(levelId);
  if (!row) {
    engine::Log::Warning("Failed to record the loss of level '" + std::string(levelId) +
                         "': no such level");
    return;
  }
  // Until a win in this world clears the flag, GetNextCustomLevel gives a replay even with a chest
  // key.
  GetWorldProfile(row->WorldId).LastGameLost = true;
}

WorldData& PlayerLevelManager::GetNextLockedWorldData() {
  return GetWorldData(_configs.GetNextWorld(LastUnlockedWorldId()).Id);
}

void PlayerLevelManager::UnlockWorld(WorldData& worldData) {
  // Set before the two events below, so their listeners already find the world unlocked.
  worldData.SetUnlocked(true);
  const std::string id = worldData.Config().Id;
  SetLastSelectedWorldId(id);
  SetLastUnlockedWorldId(id);
  // The key manager is built after this one, so it is reached through the player.
  if (!App::IsCreated()) return;
  if (Player* player = App::Instance().Player())
    player->LootKeyManager().RefillKeys();
  else
    engine::Log::Warning("Failed to refill the keys for world '" + id + "': no player");
}

void PlayerLevelManager::UnlockNextWorld() {
  WorldData& next = GetNextLockedWorldData();
  // Behind the last world the row is invalid; without this check its id would be saved as the last
  // unlocked one.
  if (next.Config().IsValid()) UnlockWorld(next);
}

void PlayerLevelManager::UnlockNextLevel(WorldData& worldData) {
  const std::unique_ptr<LevelData> frontier = GetLastNonCompletedLevel(worldData.Config().Id);
  if (frontier) OnLevelCompleted(frontier->BaseId());
}

// Registers one world at most: with worlds unlocked, unlocked, locked, locked, the third one, if
// it has missions. The first view can't match, as nothing comes before it.
void PlayerLevelManager::RegisterGameEvents(GameEvents& gameEvents) {
  bool previousUnlocked = false;
  for (const auto& world : _worldData) {
    if (!world->IsUnlocked() && !world->UnlockMissions().empty() && previousUnlocked) {
      for (const auto& mission : world->UnlockMissions()) mission->Register(gameEvents);
      return;
    }
    previousUnlocked = world->IsUnlocked();
  }
}

// Covers every world instead of repeating the search, which would miss a world unlocked since it
// was registered.
void PlayerLevelManager::UnRegisterGameEvents(GameEvents& gameEvents) {
  for (const auto& world : _worldData)
    for (const auto& mission : world->UnlockMissions()) mission->UnRegister(gameEvents);
}
