#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Character;
class LevelData;

// The record of one battle, a component on the battle controller's object: whether the battle
// has started or ended, the hero and the level, whether the end chest was unlocked with a chest
// key, and the round counters. The home page may unlock the chest before the battle starts;
// StartGame gives the record its hero and level.
class GameState final : public engine::Component {
 public:
  // Sets both; returns the record itself.
  GameState& Init(Character* hero, LevelData* level);

  Character* CurrentHero() const { return _hero.get(); }
  LevelData* Level() const { return _level; }

  // A chest key was spent when the battle was chosen: the end chest is the open chest and the
  // museum counts the battle's kills.
  bool ChestUnlocked() const { return _isChestUnlocked; }
  bool HasUsedChestKey() const { return _isChestUnlocked; }
  void UnlockChest() { _isChestUnlocked = true; }

  bool HasGameStarted = false;
  bool HasGameEnded = false;
  int TotalRoundCount = 0;        // rounds of the battle
  int WaveRoundCount = 0;         // rounds of the current wave
  int LastMonsterSpawnRound = 0;  // WaveRoundCount at the last spawn

 private:
  engine::Ref<Character> _hero;
  LevelData* _level = nullptr;
  bool _isChestUnlocked = false;
};
