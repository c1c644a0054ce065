#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Cell;
class Character;
class CharacterEvents;
class GameEvents;
class GridCircle;
class Monster;
class MonsterConfigs;
class Reward;
class RewardFactory;
struct MonsterConfig;

// The monsters of one battle: their spawning, their round clock (life in rounds, periodic
// attacks), the monsters' turn (who attacks, one at a time, and who walks) and the battle's
// questions about them.
class MonsterManager final {
 public:
  static constexpr float AppearDuration = 0.25f;
  static constexpr float MoveNoticeInterval = 0.1f;

  // monsterConfigs and rewardFactory may be null (no chest rows; no coins per hit).
  MonsterManager(const MonsterConfigs* monsterConfigs, RewardFactory* rewardFactory,
                 CharacterEvents& characterEvents, GameEvents& gameEvents, Character& hero,
                 GridCircle& grid, bool isChestUnlocked);
  ~MonsterManager();
  MonsterManager(const MonsterManager&) = delete;
  MonsterManager& operator=(const MonsterManager&) = delete;

  // Boost 1 + 0.2 x level; wear 1 for a chest, else ceil((level + 1) / 2).
  static float StatBoostFor(int monsterLevel);
  static int WeaponWearFor(const MonsterConfig& row, int monsterLevel);

  Monster* SpawnMonster(float delay, Cell* cell, const MonsterConfig& monsterConfig,
                        int monsterLevel, std::function<void()> after = nullptr, int i = 0);
  // "chest" when the battle's chest was unlocked with a key, else "chestLocked".
  Monster* SpawnChest(int monsterLevel, float delay, Cell* cell,
                      std::function<void()> after = nullptr);

  void OnRoundStarted(int round);
  void OnRoundEnded();
  void OnWaitingToAttack(Character* figure);

  void CleanMonsters();
  void PrepareMonsterTurn();
  void StartMonsterAttackingPhase();
  void UpdateAttackingMonsters();
  void StartMonsterMovingPhase();
  void UpdateMovingMonsters();
  void HandleMonstersAttack();

  bool AreMonstersAttacking() const { return !_attackingMonsters.empty(); }
  bool AreMonstersMoving() const;
  bool AreMonstersAllDead() const;
  int GetAliveMonsterCount() const;
  bool IsThereNonIdleMonsters() const;
  bool IsThereChest() const;
  void HideAllTargetsOverMonsters();
  void PushAllMonstersBack(int layerCount);
  void KillAndExpulseAllMonsters();
  void HideChests();
  std::vector<Monster*> GetMonsters() const;

 private:
  std::vector<std::unique_ptr<Reward>> _ownedRewards;  // the rewards on hit live with the battle
  const MonsterConfigs* _monsterConfigs;
  RewardFactory* _rewardFactory;
  CharacterEvents& _characterEvents;
  GameEvents& _gameEvents;
  std::vector<engine::Ref<Monster>> _monsters;
  std::vector<engine::Ref<Monster>> _movingMonsters;
  std::vector<engine::Ref<Monster>> _attackingMonsters;
  std::vector<engine::Ref<Monster>> _waitingMonsters;
  engine::Ref<Character> _hero;
  GridCircle& _grid;
  bool _isChestUnlocked;
  int _spawnCount = 0;
  engine::EventToken _roundEnded, _roundStarted, _waitingToAttack;
};
