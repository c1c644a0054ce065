/*
 * Steps a level through its list of waves and reports the win at the end. The constructors point
 * _waves at the row's list or at copies held in _ownWaves; StartWave then copies the wave at the
 * current index, and EndWave moves the index on or, at the last wave, completes the level. The
 * battle is expected to alternate the two calls, and the index stays on the last wave once the
 * level is over.
 */
#include "progression/LevelData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/App.h"
#include "foundation/tables/AdventureLevelConfig.h"
#include "foundation/tables/WorldConfig.h"
#include "progression/Mission.h"
#include "progression/Player.h"
#include "progression/PlayerLevelManager.h"
#include "progression/WorldData.h"

std::unique_ptr<LevelData> LevelData::CreateLevelAdventure(const AdventureLevelConfig& config,
                                                           ::WorldData& worldData) {
  return std::make_unique<LevelData>(config, worldData);
}

// Here levelIndex only decides how many waves there are; LevelIndex() of a custom level is 0
// whatever is passed.
std::unique_ptr<LevelData> LevelData::CreateCustomLevel(const AdventureLevelConfig& config,
                                                        ::WorldData& worldData, std::string levelId,
                                                        int levelIndex) {
  return std::make_unique<LevelData>(config, worldData, std::move(levelId), levelIndex);
}

const std::vector<WaveConfig>& LevelData::RowWaves(const AdventureLevelConfig& row) {
  if (!row.Waves.empty()) return row.Waves;
  // No built-in row is without waves; a level of one empty wave spawns nothing rather than
  // reading past the list.
  engine::Log::Warning("Failed to read the waves of level '" + row.Id + "': it has none");
  WaveConfig empty;
  // An empty list instead of a null pointer, so GetMonsterIds can still be dereferenced for this
  // wave.
  empty.Monsters = std::make_shared<const WeightedList<LevelMonster>>();
  _ownWaves.assign(1, empty);
  return _ownWaves;
}

LevelData::LevelData(const AdventureLevelConfig& levelConfig, ::WorldData& worldData)
    : _id(levelConfig.Id),
      _config(levelConfig),
      _baseId(levelConfig.Id),
      _worldId(levelConfig.WorldId),
      _levelTitle(levelConfig.Title),
      _levelIndex(levelConfig.Index),
      _worldIndex(worldData.Config().Index),
      _worldTitle(worldData.Config().Title),
      _worldData(worldData) {
  _waves = &RowWaves(levelConfig);
  _currentWave = _waves->front();
}

LevelData::LevelData(const AdventureLevelConfig& levelConfig, ::WorldData& worldData,
                     std::string levelId, int levelIndexMax)
    : _id(std::move(levelId)),
      _config(levelConfig),
      _baseId(levelConfig.Id),
      _worldId(levelConfig.WorldId),
      _levelTitle(levelConfig.Title),
      _levelIndex(0),
      _worldIndex(worldData.Config().Index),
      _worldTitle(worldData.Config().Title),
      _worldData(worldData),
      _isObjectiveWaveBased(true) {
  const int count = levelIndexMax < 1 ? 2 : levelIndexMax <= 3 ? 3 : levelIndexMax == 4 ? 4 : 5;
  // Taken by value on purpose: for a row without waves RowWaves returns _ownWaves itself, and the
  // assign below would destroy the element a reference pointed to.
  const WaveConfig first = RowWaves(levelConfig).front();
  _ownWaves.assign(static_cast<size_t>(count), first);
  _waves = &_ownWaves;
  _currentWave = _waves->front();
}

// Defined here, where Mission is a complete type, because the unique_ptr to it cannot be destroyed
// with the forward declaration alone.
LevelData::~LevelData() = default;

void LevelData::StartWave() {
  // Until this copy is made, the getters still answer for the previous wave, even though EndWave
  // has already moved the index.
  _currentWave = (*_waves)[static_cast<size_t>(_waveIndex)];
  _events.WaveStartedEvent.Raise();
}

// WaveCompletedEvent goes out before the index moves, so its listeners still read the finished
// wave's index. With three waves, the first two calls move the index to 1 and 2, and the third
// completes the level.
void LevelData::EndWave() {
  _events.WaveCompletedEvent.Raise();
  if (!IsLastWaveReached()) {
    ++_waveIndex;
    return;
  }
  _completed = _isObjectiveMissionBased ? (_mission && _mission->Completed()) : true;
  _events.AllWaveCompletedEvent.Raise();
  if (!_completed) return;
  if (!App::IsCreated()) return;
  if (Player* player = App::Instance().Player())
    player->LevelManager().OnLevelCompleted(_baseId);
  else
    engine::Log::Warning("Failed to report the win of level '" + _baseId + "': no player");
}

bool LevelData::IsLastWaveReached() const {
  return static_cast<int>(_waves->size()) == _waveIndex + 1;
}

float LevelData::GetProgress01() const {
  if (_isObjectiveWaveBased) {
    const int span = GetWaveMaxCount() - 1;
    // A single wave would divide by zero. With three waves the values are 0, 0.5 and 1, so 1 is
    // reached when the second wave ends, before the last is played.
    if (span <= 0) return 0;
    const float x = static_cast<float>(_waveIndex) / static_cast<float>(span);
    return x < 0 ? 0 : std::min(x, 1.0f);
  }
  if (_isObjectiveMissionBased && _mission) return _mission->Progress01();
  return 0;
}

bool LevelData::IsMissionCompleted() const {
  return _isObjectiveMissionBased && _mission && _mission->Completed();
}

std::string LevelData::GetMissionDescription() const {
  return _isObjectiveMissionBased && _mission ? _mission->GetDescription() : std::string();
}

// Nothing in this class undoes the registration by itself; the caller pairs it with
// UnRegisterGameEvents on the same hub.
void LevelData::RegisterGameEvents(GameEvents& gameEvents) {
  if (_mission) _mission->Register(gameEvents);
}

void LevelData::UnRegisterGameEvents(GameEvents& gameEvents) {
  if (_mission) _mission->UnRegister(gameEvents);
}
