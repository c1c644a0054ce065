#pragma once

#include <cstdint>
#include <string_view>

struct StatsProfile;
class GameStats;

// Time played and kills per monster over every battle. Time is counted on the engine's real time
// while the application is in the foreground, in whole seconds.
class PlayerStatsManager final {
 public:
  // Starts the play clock now.
  explicit PlayerStatsManager(StatsProfile& stats);

  // Adds the whole seconds since the play clock started (the fraction is dropped) and restarts
  // the clock.
  void UpdateTimePlayed();
  void OnAppPause() { UpdateTimePlayed(); }
  // Time in the background does not count.
  void OnAppResume();
  float GetTimePlayedSec();

  // Adds a battle's kills per monster.
  void MergeGameStats(const GameStats& gameStats);
  int32_t GetMonsterKillCount(std::string_view monsterId) const;

 private:
  void AddKills(std::string_view monsterId, int32_t kills);

  StatsProfile& _stats;
  float _playClockStart;
};
