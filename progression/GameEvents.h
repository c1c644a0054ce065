#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

// The battle's figures, record, messages and level are the battle's own; the hub only names them.
class Character;
class GameState;
class GameStateMessage;
class GameStats;
class LevelData;

// The notification hub of one battle. The battle controller makes one per battle and hands it to
// everything that takes part: the battle raises, and progression (missions, quests, the museum,
// the level manager), the statistics, analytics and the screens listen. It holds the 31
// notifications and nothing else. Each follows the engine's event rules: handlers run in
// subscription order over the list as it stood when the raise began, a handler added twice runs
// twice, a removal removes the most recent matching one, and a raise without handlers does
// nothing. Objects arrive by pointer for the length of the call; ids are texts.
class GameEvents final {
 public:
  // Never raised by the battle: kept for listeners that may come.
  engine::Event<> GameOverEvent;
  engine::Event<Character*> MonsterTouchedEvent;
  engine::Event<Character*> HeroTouchedEvent;
  engine::Event<> ZoneAttackTouchedEvent;
  engine::Event<> ZoneLootTouchedEvent;

  engine::Event<LevelData*> LevelFinishedEvent;
  engine::Event<> WaveStartedEvent;
  engine::Event<> GamePausedEvent;
  engine::Event<> GameResumedEvent;
  engine::Event<LevelData*> GameStartedEvent;
  engine::Event<GameStats*, GameState*, LevelData*> GameEndedEvent;
  engine::Event<GameStats*, GameState*> GameAbandonedEvent;
  engine::Event<> GameQuitEvent;
  // Where the loot lands, and its id.
  engine::Event<engine::Vec3, const std::string&> LootDropEvent;
  engine::Event<const std::string&, bool> LootPickupEvent;  // loot id, is a card
  engine::Event<> RewardTouchedEvent;                       // never raised
  engine::Event<const GameStateMessage&> GameStateMessageEvent;
  engine::Event<> WeaponRotationStartedEvent;
  engine::Event<> WeaponRotationStoppedEvent;
  engine::Event<> MonsterWaveSpawnedEvent;
  engine::Event<> MonsterSpawnedEvent;
  engine::Event<> MonsterMovedEvent;
  // The monster's id and the id of the weapon that hit (empty for a hit without a weapon).
  engine::Event<const std::string&, const std::string&> MonsterKilledEvent;
  engine::Event<> MonsterExpulsedEvent;
  engine::Event<engine::Vec3> BombExplosionEvent;
  engine::Event<> BombDropEvent;
  engine::Event<int> ComboUpdatedEvent;   // the current combo count
  engine::Event<int> ComboFinishedEvent;  // the finished combo's count
  engine::Event<int> RoundStartedEvent;   // the battle's total round count
  engine::Event<> RoundEndedEvent;
  engine::Event<const std::string&> WeaponUsedEvent;  // weapon id

  void OnGameOver() { GameOverEvent.Raise(); }
  void OnMonsterTouched(Character* monster) { MonsterTouchedEvent.Raise(monster); }
  void OnHeroTouched(Character* hero) { HeroTouchedEvent.Raise(hero); }
  void OnZoneAttackTouched() { ZoneAttackTouchedEvent.Raise(); }
  void OnZoneLootTouched() { ZoneLootTouchedEvent.Raise(); }
  void OnLevelFinished(LevelData* level) { LevelFinishedEvent.Raise(level); }
  void OnWaveStarted() { WaveStartedEvent.Raise(); }
  void OnGamePaused() { GamePausedEvent.Raise(); }
  void OnGameResumed() { GameResumedEvent.Raise(); }
  void OnGameStarted(LevelData* level) { GameStartedEvent.Raise(level); }
  void OnGameEnded(GameStats* stats, GameState* gameState, LevelData* level) {
    GameEndedEvent.Raise(stats, gameState, level);
  }
  void OnGameAbandoned(GameStats* stats, GameState* gameState) {
    GameAbandonedEvent.Raise(stats, gameState);
  }
  void OnGameQuit() { GameQuitEvent.Raise(); }
  void OnLootDrop(engine::Vec3 spawningPos, const std::string& lootId) {
    LootDropEvent.Raise(spawningPos, lootId);
  }
  void OnLootPickUp(const std::string& lootId, bool isCard) {
    LootPickupEvent.Raise(lootId, isCard);
  }
  void OnRewardTouched() { RewardTouchedEvent.Raise(); }
  void OnGameStateMessage(const GameStateMessage& message) { GameStateMessageEvent.Raise(message); }
  void OnWeaponRotationStarted() { WeaponRotationStartedEvent.Raise(); }
  void OnWeaponRotationStopped() { WeaponRotationStoppedEvent.Raise(); }
  void OnMonsterWaveSpawned() { MonsterWaveSpawnedEvent.Raise(); }
  void OnMonsterSpawned() { MonsterSpawnedEvent.Raise(); }
  void OnMonsterMoved() { MonsterMovedEvent.Raise(); }
  void OnMonsterKilled(const std::string& monsterId, const std::string& weaponId) {
    MonsterKilledEvent.Raise(monsterId, weaponId);
  }
  void OnMonsterExpulsed() { MonsterExpulsedEvent.Raise(); }
  void OnBombExplosion(engine::Vec3 position) { BombExplosionEvent.Raise(position); }
  void OnBombDrop() { BombDropEvent.Raise(); }
  void OnComboUpdated(int count) { ComboUpdatedEvent.Raise(count); }
  void OnComboFinished(int count) { ComboFinishedEvent.Raise(count); }
  void OnRoundStarted(int totalRoundCount) { RoundStartedEvent.Raise(totalRoundCount); }
  void OnRoundEnded() { RoundEndedEvent.Raise(); }
  void OnWeaponUsed(const std::string& weaponId) { WeaponUsedEvent.Raise(weaponId); }
};
