#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GameEvents;

// One battle's statistics: rounds, spawned waves, finished combos, kills per monster id and
// uses per weapon id, counted from the battle's hub, and its duration on the engine's game time.
// The battle controller merges them into the player's statistics when the battle ends.
//
// It listens to the hub from construction to destruction; the hub must outlive it (the
// controller makes the hub first, so destroys it last).
class GameStats final {
 public:
  // Counts by id, in the order the ids first occurred.
  using Counts = std::vector<std::pair<std::string, int>>;

  explicit GameStats(GameEvents& gameEvents);
  ~GameStats();
  GameStats(const GameStats&) = delete;
  GameStats& operator=(const GameStats&) = delete;

  // The start: takes the current game time.
  void OnGameStarted();
  // The end: DurationSec = whole seconds of game time since the start.
  void OnGameEnded();

  // The kills of monsterId, 0 when none.
  int GetMonsterKill(std::string_view monsterId) const;
  const Counts& WeaponUsed() const { return _weaponUsed; }

  int ComboCount = 0;        // sum of the finished combos
  int RoundCount = 0;        // rounds started
  int MonsterWaveCount = 0;  // spawns completed, monsters or end chest
  int DurationSec = 0;
  Counts MonsterKilled;  // the end chest counts under its own id

 private:
  void OnComboFinished(int count);
  void OnMonsterKilled(const std::string& monsterId, const std::string& weaponId);
  void OnRoundStarted(int roundCount);
  void OnMonsterWaveSpawned();
  void OnWeaponUsed(const std::string& weaponName);

  GameEvents& _events;
  Counts _weaponUsed;  // by the weapon's sprite name, which is its id
  float _startTime = 0;
};
