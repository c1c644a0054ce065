#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/CharacterAttackingPhaseBomb.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
class Bomb;
class Cell;
class Character;
class CharacterEvents;
class GameEvents;
class GameInputController;
class GameOverContinueManager;
class GameState;
class GameStateMachine;
class GameStats;
class GridCircle;
class Hero;
class HeroData;
class EndGameFlow;
class IntroGameFlow;
class LevelData;
class LootDropManager;
class Monster;
class MonsterManager;
class Player;
class WeaponData;
class WeaponShape;
class WorldRenderer;
struct MonsterConfig;

// The component of the scene "Game" that owns one battle: it builds the battle's objects (the
// hubs, the statistics, the ring grid, the hero, the game state machine, the record and the
// battle-side managers), takes the level the home page chose, starts the battle, drives the
// state machine and the hero's and monsters' attacks every frame, and at the end writes the
// result into the player's profile, saves it and hands over to the end panel or the main menu.
// It also applies the battle's rules the states call: waves, rounds, spawning, the end chest,
// bombs, the combo, loot collection and the hero's attack phase. The scene is loaded again after
// every battle, so every battle starts with a new controller.
class GameController final : public engine::Component,
                             public CharacterAttackingPhaseBomb::BombField {
 public:
  static constexpr const char* HeroTag = "Hero";
  static constexpr int HeroLayer = 9;
  static constexpr int MaxChestLevel = 50;
  static constexpr float SpawnInterval = 0.1f;
  static constexpr float BombRoundDelay = 0.25f;
  static constexpr float ComboResetDelay = 1.0f;

  GameController();
  ~GameController() override;

  // Scene data: the battle camera (handed to the effects) and the board's renderer.
  void SetCamera(engine::Camera* camera);
  void SetWorldRenderer(WorldRenderer* worldRenderer);

  // --- Called by the screens -------------------------------------------------------------------
  // Builds the battle's objects over App's player once; later calls do nothing.
  void Create();
  bool IsCreated() const { return _isCreated; }
  // Moves the missions from the previous level to this one and lets the board draw its world.
  void SetLevel(std::unique_ptr<LevelData> level);
  void SetReadyToStart() { _isReadyToStart = true; }
  bool IsReadyToStart() const { return _isReadyToStart; }
  void StartGame();
  void UpdateWorld(std::string_view worldId);

  // --- Accessors -------------------------------------------------------------------------------
  GameEvents& Events() const { return *_events; }
  ::CharacterEvents& CharacterEvents() const { return *_characterEvents; }
  GameState& State() const { return *_gameState; }
  ::LootDropManager* LootDropManager() const { return _lootDropManager.get(); }
  GameOverContinueManager* GameOverManager() const { return _gameOverManager.get(); }
  GameStateMachine& FSM() const { return *_fsm; }
  GameStats& Stats() const { return *_stats; }
  GridCircle& Grid() const { return *_grid; }
  ::Hero* Hero() const { return _hero.get(); }
  LevelData* Level() const { return _level.get(); }
  ::MonsterManager* MonsterManager() const { return _monsterManager.get(); }
  ::WeaponShape* WeaponShape() const { return _weaponShape.get(); }
  const std::vector<engine::Ref<Bomb>>& Bombs() const { return _bombs; }
  int RoundCountBetweenWave() const;
  int ComboCountCurrent() const { return _comboCountCurrent; }
  int ComboCountTotal() const { return _comboCountTotal; }

  // --- Waves and rounds ------------------------------------------------------------------------
  void StartWave();
  void EndWave();
  void StartRound();
  bool IsNewRoundReady() const { return _isNewRoundReady; }
  void EndRound();
  bool IsCurrentWaveCompleted() const;
  bool AreAllWaveCompleted() const;

  // --- Spawning --------------------------------------------------------------------------------
  bool MustSpawnMoreMonsters() const;
  bool IsAboutToSpawnMonsters() const;
  bool IsMonsterCountLimitReached() const;
  // True when at least one monster was placed.
  bool SpawnMonsters();
  // A free cell drawn uniformly among the free cells of layers min..max (each limited to
  // 0..5); null with a warning when none is free.
  Cell* GetMonsterSpawnCell(int minLayer, int maxLayer) const;
  void SpawnMonster(float delay, Cell* cell, const MonsterConfig& config, int monsterLevel,
                    std::function<void()> after, int index);
  void SpawnChests();
  void SpawnChest(float delay, Cell* cell, std::function<void()> after);
  // The end chest's level after that many end chests in the world: one per five, at most 50.
  static int EndGameChestLevel(int endGameChestSpawned);
  // True once per battle, the first time it is asked in the last wave.
  bool CanSpawnEndGameChest();

  // --- Bombs -----------------------------------------------------------------------------------
  void AddBomb(Bomb& bomb) override;
  void CheckBombCollision() override;
  void BombExplode(int index);
  void HandleBombsOnRoundStarted();
  bool HandleMapObjects();
  void KillAndExpulseAllMonsters();

  // --- Combo, damage, loot ---------------------------------------------------------------------
  void SetComboCountCurrent(int amount);
  void OnDamaged(Character* attacker, Character* defender, WeaponData* weaponUsed, int damage);
  bool CollectLoot();
  bool IsThereCardsOnGround() const;

  // --- The hero's attack -----------------------------------------------------------------------
  void StartHeroAttackPhase();
  void EndHeroAttackPhase();
  bool IsHeroAttackPhaseOver() const;
  void HandleHeroAttack();

  // --- Weapon and touches ----------------------------------------------------------------------
  void OnWeaponChanged(Character* character, WeaponData* weapon);
  void OnTouch();
  void OnTargetReached();

  // --- Flows -----------------------------------------------------------------------------------
  void StartIntroGameFlow();
  bool IsIntroGameFlowFinished() const;
  void StartEndGameFlow();
  bool IsEndGameFlowFinished() const;

  // --- Pass-throughs and the states' own calls -------------------------------------------------
  void PrepareMonsterTurn();
  void StartMonsterAttackingPhase();
  void UpdateAttackingMonsters();
  bool AreMonstersAttacking() const;
  void StartMonsterMovingPhase();
  void UpdateMovingMonsters();
  bool AreMonstersMoving() const;
  bool AreMonstersAllDead() const;
  int GetAliveMonsterCount() const;
  void PushAllMonstersBack(int layerCount);
  void HideChests();
  bool IsHeroIdle() const;
  bool IsHeroMoving() const;
  bool IsHeroDead() const;
  bool IsHeroPetrified() const;
  int GetPetrifiedTurnRemaining() const;
  void UnpetrifyHero();
  void MoveHeroToHome();
  void OnIdle();
  void StartRotation();
  void ShowShapeField();
  void HideShapeField();
  void StopRotation();
  void HideWeaponShape();
  void ShowWeapons();
  void HideWeaponsMenu();
  void OnScreenTapWhileWeaponRotating();
  static float GetCirclePos(int index);
  static float GetCenterCircleSize();
  static engine::Vec3 RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot,
                                             engine::Vec3 angles);
  void OnLevelCompleted();
  void OnHeroDead();
  void OnPetrifiedHeroRoundStarted();
  void ShowGameOverContinue();
  // The end of the battle, once, from the state Ended.
  void OnEndGame();

  // Handlers on the hero manager's and the battle's hubs.
  void OnWeaponsUpdated(const std::vector<WeaponData*>& equippedWeapons);
  void OnHeroSelected(HeroData* heroData);
  void OnGameAbandoned(GameStats* stats, GameState* gameState);

  void Update() override;
  void OnDestroy() override;

 private:
  void Init(Player& player);
  void SetHero(HeroData& heroData);
  void AttachWeaponShape();
  void RemoveFigureHandlers();
  void UnregisterAll();

  engine::Ref<engine::Camera> _camera;
  engine::Ref<WorldRenderer> _worldRenderer;
  // The hubs first: what listens to them goes before them.
  std::unique_ptr<GameEvents> _events;
  std::unique_ptr<::CharacterEvents> _characterEvents;
  std::unique_ptr<GameStats> _stats;
  std::unique_ptr<GridCircle> _grid;
  std::unique_ptr<LevelData> _level;
  std::unique_ptr<GameStateMachine> _fsm;
  std::unique_ptr<::MonsterManager> _monsterManager;
  engine::Ref<::WeaponShape> _weaponShape;
  engine::Ref<GameState> _gameState;
  engine::Ref<::LootDropManager> _lootDropManager;
  engine::Ref<GameInputController> _inputController;
  engine::Ref<EndGameFlow> _endGameFlow;
  engine::Ref<IntroGameFlow> _gameIntroFlow;
  engine::Ref<::Hero> _hero;
  engine::Ref<GameOverContinueManager> _gameOverManager;
  engine::Ref<Player> _player;
  // The view the hero figure was made from; its hub and record outlive the figure.
  std::unique_ptr<HeroData> _heroData;
  std::vector<engine::Ref<Bomb>> _bombs;
  int _comboCountCurrent = 0;
  int _comboCountTotal = 0;
  bool _isReadyToStart = false;
  bool _isNewRoundReady = false;
  bool _endGameChestSpawned = false;
  bool _isCreated = false;
  bool _gameEventsRegistered = false;
  bool _museumRegistered = false;
  bool _figureHandlersAdded = false;
};
