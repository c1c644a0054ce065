#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "progression/LevelEvents.h"

class AdventureLevelConfigs;
class GameEvents;
class LevelData;
class WorldConfigs;
class WorldData;
struct AdventureLevelConfig;
struct WorldConfig;
struct WorldProfile;
struct WorldProfiles;

// The worlds and the progress in each: the frontier level (the highest playable one), the
// highest won level, battles started, end chests shown, whether the last battle was lost.
//
// The level the play button starts: with a chest key, after a won battle, in an unfinished
// world, the frontier level's row, whose win opens the next level; otherwise a random one of
// the (up to ten) levels before the frontier, or of the last ones and the frontier in a
// finished world, whose win moves nothing on. Either way the level plays the row's first wave
// as often as the frontier's index asks for (see LevelData).
//
// Worlds unlock in the order of their row Index; LastUnlockedWorldId names the highest, and
// every world at or below its Index counts as unlocked.
class PlayerLevelManager final {
 public:
  // Selects "w00" as the shown and the last unlocked world when the record names none, then
  // makes the view (and, when missing, the saved record) of every world of the table.
  PlayerLevelManager(WorldProfiles& worlds, AdventureLevelConfigs& levels, WorldConfigs& configs);
  ~PlayerLevelManager();
  PlayerLevelManager(const PlayerLevelManager&) = delete;
  PlayerLevelManager& operator=(const PlayerLevelManager&) = delete;

  // The run-long hub: level unlocks, the selected and the unlocked world.
  LevelEvents& Events() { return _events; }

  const std::string& LastSelectedWorldId() const;
  // Stores it and raises LastSelectedWorldIdChangedEvent.
  void SetLastSelectedWorldId(const std::string& worldId);
  const std::string& LastUnlockedWorldId() const;
  // Stores it and raises WorldUnlockedEvent.
  void SetLastUnlockedWorldId(const std::string& worldId);

  // Made once per world and kept.
  WorldData& GetWorldData(std::string_view worldId);
  // The saved record, created when missing. Only a world of the table gets a saved record; any
  // other id gets one of the manager's own that is never saved.
  WorldProfile& GetWorldProfile(std::string_view worldId);
  static WorldProfile GetNewWorldProfile(const WorldConfig& worldConfig);

  // The world's frontier level as an adventure level; an empty id means the selected world, an
  // unknown one the default level "w00L00".
  std::unique_ptr<LevelData> GetLastNonCompletedLevel(std::string_view worldId);
  // The level the play button starts (see above).
  std::unique_ptr<LevelData> GetNextCustomLevel(WorldData& worldData, bool hasUsedChestKey);

  // Battles started in the level's world, counted when the level is chosen.
  void OnGameReadyToStart(const LevelData& level);
  void OnEndGameChestSpawned(const LevelData& level);
  // A win of the row levelId: clears the world's lost flag; a win of the frontier opens the
  // next level (LevelUnlockedEvent), up to the world's last.
  void OnLevelCompleted(std::string_view levelId);
  void OnLevelLost(std::string_view levelId);

  // The world after the last unlocked one; the invalid world's after the last world.
  WorldData& GetNextLockedWorldData();
  // Unlocks, selects and marks the world as the last unlocked one, and refills the chest keys.
  void UnlockWorld(WorldData& worldData);
  // Debug menu.
  void UnlockNextWorld();
  void UnlockNextLevel(WorldData& worldData);

  // Lets the unlock missions of the first locked world after an unlocked one count the
  // battle's kills; UnRegister takes every world's missions off the hub.
  void RegisterGameEvents(GameEvents& gameEvents);
  void UnRegisterGameEvents(GameEvents& gameEvents);

 private:
  const AdventureLevelConfig* DefaultLevel() const;

  LevelEvents _events;
  WorldProfiles& _worlds;
  AdventureLevelConfigs& _levels;
  WorldConfigs& _configs;
  // Views in the order they were first made, and both caches by world id.
  std::vector<std::unique_ptr<WorldData>> _worldData;
  std::map<std::string, WorldData*, std::less<>> _worldDataById;
  std::map<std::string, WorldProfile*, std::less<>> _worldProfileById;
  // Records of ids outside the table, kept out of the saved profile.
  std::list<WorldProfile> _unsavedProfiles;
};
