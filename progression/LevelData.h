#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/WeightedList.h"
#include "foundation/tables/LevelMonster.h"
#include "foundation/tables/WaveConfig.h"
#include "progression/LevelEvents.h"

class GameEvents;
class Mission;
class WorldData;
struct AdventureLevelConfig;

// The level being played: its waves with the index of the current one, a copy of the current
// wave that the battle reads every round, its world, an optional mission, the completion flag
// and the level's own notification hub. The level manager makes them in two forms:
//   adventure  the row's own waves (every built-in row has one);
//   custom     2 to 5 copies of the row's first wave, more the further the world's frontier,
//              wave-based: the battle runs the waves in turn and shows a waves bar.
// No form sets a mission or makes the mission the objective; the mission answers below are
// those of a level without one. At the end of the last wave the level marks itself completed
// and reports the win, under the id of the row it was made from, to the player's level manager.
class LevelData final {
 public:
  static std::unique_ptr<LevelData> CreateLevelAdventure(const AdventureLevelConfig& config,
                                                         WorldData& worldData);
  static std::unique_ptr<LevelData> CreateCustomLevel(const AdventureLevelConfig& config,
                                                      WorldData& worldData, std::string levelId,
                                                      int levelIndex);

  // Adventure level.
  LevelData(const AdventureLevelConfig& levelConfig, WorldData& worldData);
  // Custom level of the row's first wave; the wave count grows with levelIndexMax: 2 below 1,
  // 3 up to 3, 4 at 4, 5 beyond.
  LevelData(const AdventureLevelConfig& levelConfig, WorldData& worldData, std::string levelId,
            int levelIndexMax);
  ~LevelData();
  LevelData(const LevelData&) = delete;
  LevelData& operator=(const LevelData&) = delete;

  // Copies the wave at the current index and raises WaveStartedEvent.
  void StartWave();
  // Raises WaveCompletedEvent and moves to the next wave; at the last one sets Completed,
  // raises AllWaveCompletedEvent and then, when still completed, reports the win.
  void EndWave();
  bool IsLastWaveReached() const;
  int GetWaveIndex() const { return _waveIndex; }
  int GetWaveMaxCount() const { return static_cast<int>(_waves->size()); }
  // A wave-based level: the share of waves done (0, 0.25 ... 1 with five); else the mission's
  // progress for a mission-based level, else 0.
  float GetProgress01() const;
  bool IsMissionCompleted() const;
  std::string GetMissionDescription() const;
  void RegisterGameEvents(GameEvents& gameEvents);
  void UnRegisterGameEvents(GameEvents& gameEvents);

  // The current wave's values (the wave StartWave, or the constructor, copied last).
  int GetMonsterPerWaveMinCount() const { return _currentWave.MonsterPerWaveMin; }
  int GetMonsterPerWaveMaxCount() const { return _currentWave.MonsterPerWaveMax; }
  int GetMonsterSpawnLayerMin() const { return _currentWave.SpawnLayerMin; }
  int GetMonsterSpawnLayerMax() const { return _currentWave.SpawnLayerMax; }
  int GetMaxMonsters() const { return _currentWave.MaxMonster; }
  int RoundCountBetweenWave() const { return _currentWave.RoundCountBetweenWave; }
  // The table's own weighted list of the current wave, shared by every copy.
  const std::shared_ptr<const WeightedList<LevelMonster>>& GetMonsterIds() const {
    return _currentWave.Monsters;
  }

  const std::string& Id() const { return _id; }
  const AdventureLevelConfig& Config() const { return _config; }
  const std::string& BaseId() const { return _baseId; }
  const std::string& WorldId() const { return _worldId; }
  const std::string& LevelTitle() const { return _levelTitle; }
  int LevelIndex() const { return _levelIndex; }
  int WorldIndex() const { return _worldIndex; }
  const std::string& WorldTitle() const { return _worldTitle; }
  ::WorldData& WorldData() const { return _worldData; }
  LevelEvents& Events() { return _events; }
  bool Completed() const { return _completed; }
  bool IsObjectiveWaveBased() const { return _isObjectiveWaveBased; }
  bool IsObjectiveMissionBased() const { return _isObjectiveMissionBased; }
  // The level's mission, or null (no form sets one).
  ::Mission* Mission() const { return _mission.get(); }

 private:
  // The row's waves, or one empty wave for a row that has none.
  const std::vector<WaveConfig>& RowWaves(const AdventureLevelConfig& row);

  int _waveIndex = 0;
  WaveConfig _currentWave;
  // The row's own list (adventure) or _ownWaves (custom, or a row without waves).
  const std::vector<WaveConfig>* _waves = nullptr;
  std::vector<WaveConfig> _ownWaves;
  std::unique_ptr<::Mission> _mission;
  std::string _id;
  const AdventureLevelConfig& _config;
  std::string _baseId;
  std::string _worldId;
  std::string _levelTitle;
  int _levelIndex = 0;
  int _worldIndex = 0;
  std::string _worldTitle;
  ::WorldData& _worldData;
  LevelEvents _events;
  bool _completed = false;
  bool _isObjectiveWaveBased = false;
  bool _isObjectiveMissionBased = false;
};
