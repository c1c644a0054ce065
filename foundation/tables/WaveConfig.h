#pragma once

#include <memory>

#include "foundation/WeightedList.h"
#include "foundation/tables/LevelMonster.h"
#include "foundation/tables/WaveType.h"

// One wave of a level, copied by value wherever it is read. Every copy shares the table's
// monster list, which nobody changes after the table is built.
struct WaveConfig {
  ::WaveType Type = ::WaveType::Monsters;
  std::shared_ptr<const WeightedList<LevelMonster>> Monsters;
  int TokenObjective = 0;
  int MonsterPerWaveMin = 0;  // monsters per spawn, both bounds included
  int MonsterPerWaveMax = 0;
  int SpawnLayerMin = 0;  // rings 0 (next to the hero) to 5, both bounds included
  int SpawnLayerMax = 0;
  int RoundCountBetweenWave = 0;
  int MaxMonster = 0;  // living monsters at most
  float MonsterBoost = 0;
  int DamageToWeapon = 0;
};
