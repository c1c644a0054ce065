/*
 * Tallies a battle by subscribing to its event hub: handlers add to the counters as events are
 * raised, so the battle needn't report kills or rounds here directly. The duration is separate and
 * needs OnGameStarted to run before OnGameEnded, since the end subtracts the stored start time.
 * The destructor removes the same five handlers that the constructor added.
 */
#include "progression/GameStats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "progression/GameEvents.h"

namespace {

void Increment(GameStats::Counts& counts, const std::string& id) {
  // The linear search keeps first-occurrence order: kills of a, b, a give (a, 2), (b, 1).
  const auto it = std::find_if(counts.begin(), counts.end(),
                               [&id](const auto& entry) { return entry.first == id; });
  if (it == counts.end())
    counts.emplace_back(id, 1);
  else
    ++it->second;
}

}  // namespace

GameStats::GameStats(GameEvents& gameEvents) : _events(gameEvents) {
  _events.ComboFinishedEvent.Add(this, &GameStats::OnComboFinished);
  _events.MonsterKilledEvent.Add(this, &GameStats::OnMonsterKilled);
  _events.RoundStartedEvent.Add(this, &GameStats::OnRoundStarted);
  _events.MonsterWaveSpawnedEvent.Add(this, &GameStats::OnMonsterWaveSpawned);
  _events.WeaponUsedEvent.Add(this, &GameStats::OnWeaponUsed);
}

// A plain object is not skipped by the hub once gone, so it takes its handlers with it.
GameStats::~GameStats() {
  _events.ComboFinishedEvent.Remove(this, &GameStats::OnComboFinished);
  _events.MonsterKilledEvent.Remove(this, &GameStats::OnMonsterKilled);
  _events.RoundStartedEvent.Remove(this, &GameStats::OnRoundStarted);
  _events.MonsterWaveSpawnedEvent.Remove(this, &GameStats::OnMonsterWaveSpawned);
  _events.WeaponUsedEvent.Remove(this, &GameStats::OnWeaponUsed);
}

void GameStats::OnGameStarted() { _startTime = engine::Time::time(); }

void GameStats::OnGameEnded() {
  // Started at 12.5 and ended at 75.25, the 62.75 seconds are stored as 62.
  DurationSec = static_cast<int>(std::floor(engine::Time::time() - _startTime));
}

int GameStats::GetMonsterKill(std::string_view monsterId) const {
  for (const auto& [id, count] : MonsterKilled)
    if (id == monsterId) return count;
  return 0;
}

// Adds the combo's count, not one per combo: finishing 3 and then 5 gives 8.
void GameStats::OnComboFinished(int count) { ComboCount += count; }

void GameStats::OnMonsterKilled(const std::string& monsterId, const std::string& /*weaponId*/) {
  Increment(MonsterKilled, monsterId);
}

void GameStats::OnRoundStarted(int /*roundCount*/) { ++RoundCount; }

void GameStats::OnMonsterWaveSpawned() { ++MonsterWaveCount; }

void GameStats::OnWeaponUsed(const std::string& weaponName) { Increment(_weaponUsed, weaponName); }
