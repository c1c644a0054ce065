/*
 * Adds play time and battle kills to the saved totals. Time is added in portions, on pause and
 * whenever the total is read, and each portion moves the clock's start forward so that no second
 * counts twice.
 */
#include "progression/PlayerStatsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "progression/GameStats.h"
#include "progression/StatsProfile.h"

PlayerStatsManager::PlayerStatsManager(StatsProfile& stats)
    : _stats(stats), _playClockStart(engine::Time::realtimeSinceStartup()) {}

void PlayerStatsManager::UpdateTimePlayed() {
  const float now = engine::Time::realtimeSinceStartup();
  _stats.TimePlayedSec += std::floor(now - _playClockStart);
  _playClockStart = now;
}

void PlayerStatsManager::OnAppResume() { _playClockStart = engine::Time::realtimeSinceStartup(); }

// Reading first adds the running portion, so this getter changes the saved record.
float PlayerStatsManager::GetTimePlayedSec() {
  UpdateTimePlayed();
  return _stats.TimePlayedSec;
}

int32_t PlayerStatsManager::GetMonsterKillCount(std::string_view monsterId) const {
  // A monster without an entry reads as 0.
  const int32_t* kills = _stats.MonsterKills.Find(monsterId);
  return kills ? *kills : 0;
}

void PlayerStatsManager::AddKills(std::string_view monsterId, int32_t kills) {
  int32_t& total = _stats.MonsterKills[monsterId];
  // A count that would pass the largest 32-bit value stays there instead of wrapping negative.
  const int64_t sum = int64_t{total} + kills;
  // The sum is made in 64 bits so that it can be clamped: 2147483600 + 100 gives 2147483647, and a
  // sum below zero gives 0.
  total = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

void PlayerStatsManager::MergeGameStats(const GameStats& gameStats) {
  for (const auto& [monsterId, kills] : gameStats.MonsterKilled) AddKills(monsterId, kills);
}
