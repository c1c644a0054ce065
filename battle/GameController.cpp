/*
 * Runs one battle from creation to teardown and is the point where the hero, monsters, bombs,
 * level, HUD and player progress meet. Create builds the parts that need only a player, SetLevel
 * supplies the level, and StartGame joins the rest and starts the state machine. From then on
 * Update drives that machine, which reaches the battle through the small queries and commands
 * below, while figures report back through the two event hubs. OnEndGame stores the result, and
 * OnDestroy undoes the registrations before it destroys the figures. The GameState flags
 * HasGameStarted and HasGameEnded decide which of these steps may run.
 */
#include "battle/GameController.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleContinuePopup.h"
#include "battle/BattleEffects.h"
#include "battle/BattleEndPanel.h"
#include "battle/BattleFloatingTexts.h"
#include "battle/BattleHud.h"
#include "battle/BattleMusic.h"
#include "battle/Bomb.h"
#include "battle/Cell.h"
#include "battle/CharacterAttackingPhaseKunai.h"
#include "battle/CharacterAttackingPhaseWeapon.h"
#include "battle/CharacterEvents.h"
#include "battle/EndGameFlow.h"
#include "battle/GameInputController.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/GameStateMachine.h"
#include "battle/GameStateMessage.h"
#include "battle/GridCircle.h"
#include "battle/Hero.h"
#include "battle/IntroGameFlow.h"
#include "battle/LootDrop.h"
#include "battle/LootDropManager.h"
#include "battle/Monster.h"
#include "battle/MonsterManager.h"
#include "battle/WeaponShape.h"
#include "battle/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/Analytics.h"
#include "foundation/App.h"
#include "foundation/GameConfigs.h"
#include "foundation/tables/MonsterConfigs.h"
#include "foundation/utils/MonoExtensions.h"
#include "progression/GameEvents.h"
#include "progression/GameStats.h"
#include "progression/HeroData.h"
#include "progression/LevelData.h"
#include "progression/MonsterMissionManager.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerMuseumManager.h"
#include "progression/PlayerStatsManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "progression/WorldData.h"
#include "progression/WorldProfiles.h"

namespace {

constexpr engine::Vec3 FloatingTextPosition{0, 3, -8};
constexpr const char* BombWeaponId = "weapon04Bomb";
constexpr const char* FirstWorldId = "w00";
constexpr int FirstWorldNearChests = 4;
constexpr int ChestsPerLevel = 5;

// The table stays owned by the configs. Callers must accept null, which is the answer when there
// is no App.
const MonsterConfigs* MonsterTable() {
  if (!App::IsCreated()) return nullptr;
  return App::Instance().Configs().Monsters.get();
}

RewardFactory* AppRewardFactory() {
  return App::IsCreated() ? App::Instance().RewardFactory() : nullptr;
}

}  // namespace

GameController::GameController()
    : _events(std::make_unique<GameEvents>()),
      _characterEvents(std::make_unique<::CharacterEvents>()) {}

GameController::~GameController() = default;

void GameController::SetCamera(engine::Camera* camera) { _camera = camera; }

void GameController::SetWorldRenderer(WorldRenderer* worldRenderer) {
  _worldRenderer = worldRenderer;
}

// --- Creation -----------------------------------------------------------------------------------

void GameController::Create() {
  // A repeated call does nothing. The flag is set only once a player is found, so a call that
  // failed for want of a player can be made again.
  if (_isCreated) return;
  Player* player = App::IsCreated() ? App::Instance().Player() : nullptr;
  if (!player) {
    engine::Log::Warning("GameController.Create() without a player: nothing is built");
    return;
  }
  _isCreated = true;
  Init(*player);
}

// The order matters: the stats need the event hub, and the texts, effects and loot manager take
// the GameState by reference or follow it, so it is added before them. The level may still be null
// here, which is why StartGame initialises the GameState a second time.
void GameController::Init(Player& player) {
  _player = &player;
  // The hubs exist from construction, so the other components can hold them at once.
  _stats = std::make_unique<GameStats>(*_events);
  _grid = std::make_unique<GridCircle>();
  _fsm = std::make_unique<GameStateMachine>(*this);
  player.WeaponManager().RegisterGameEvents(*_events);
  player.MonsterMissions().RegisterGameEvents(*_events);
  if (std::unique_ptr<HeroData> heroData = player.HeroManager().GetCurrentHeroData()) {
    // Moving the unique_ptr afterwards doesn't move the HeroData itself, so a reference to it
    // taken while the hero is built still points to the right object.
    SetHero(*heroData);
    _heroData = std::move(heroData);
  }
  _gameState = gameObject().AddComponent<GameState>();
  _gameState->Init(_hero.get(), _level.get());
  BattleFloatingTexts::Current().InitManager(gameObject(), *_events, *_characterEvents,
                                             *_gameState);
  BattleEffects::Current().Setup(gameObject(), App::Instance().FXManager(), *_events,
                                 *_characterEvents, _camera.get());
  _lootDropManager = gameObject().AddComponent<::LootDropManager>();
  _lootDropManager->Init(AppRewardFactory(), MonsterTable(), *_characterEvents, *_events,
                         *_gameState);
  HeroEvents& heroEvents = player.HeroManager().Events();
  // Both handlers stay on for the controller's whole life, not just during the battle, and
  // UnregisterAll takes them off again.
  heroEvents.WeaponsUpdatedEvent.Add(this, &GameController::OnWeaponsUpdated);
  heroEvents.HeroSelectedEvent.Add(this, &GameController::OnHeroSelected);
}

void GameController::SetHero(HeroData& heroData) {
  // The old figure goes at once, so there are never two heroes at the centre. If no new one can be
  // made, _hero stays null, and StartGame then refuses to run.
  if (::Hero* previous = _hero.get()) engine::Object::DestroyImmediate(&previous->gameObject());
  _hero = nullptr;
  if (!_player) return;
  ::Hero* hero = ::Hero::Create(heroData, _player->WeaponManager().Events(), *_characterEvents);
  if (!hero) {
    engine::Log::Warning("GameController: no figure for the hero " + heroData.Id());
    return;
  }
  hero->gameObject().SetPosition({0, 0, 0});
  hero->SetPosition(0, 0);
  hero->SetTag(HeroTag);
  hero->SetCollisionLayer(HeroLayer);
  _hero = hero;
}

void GameController::AttachWeaponShape() {
  ::Hero* hero = _hero.get();
  if (!hero) return;
  // Reuses the child and its component when they exist, so a second call doesn't stack shapes on
  // the hero. Without a weapon in hand the shape is attached but not set.
  engine::Object* shapeObject = hero->gameObject().FindChild("WeaponShape");
  if (!shapeObject) shapeObject = engine::Object::Create("WeaponShape", &hero->gameObject());
  ::WeaponShape* shape = shapeObject->GetComponent<::WeaponShape>();
  if (!shape) shape = shapeObject->AddComponent<::WeaponShape>();
  if (WeaponData* weapon = hero->GetCurrentWeapon()) shape->SetShape(*weapon);
  _weaponShape = shape;
}

void GameController::OnHeroSelected(HeroData* heroData) {
  if (!heroData || !_player) return;
  std::unique_ptr<HeroData> view = _player->HeroManager().GetHeroData(heroData->Id());
  if (!view) return;
  // SetHero destroys the old figure before _heroData is replaced, so the old data outlives the
  // figure that was built from it. An id without data returns earlier and keeps the current hero.
  SetHero(*view);
  _heroData = std::move(view);
  BattleHud::Current().UpdateHero(_hero.get(), _gameState.get(), _events.get());
  // The shape lives on the hero's own object, which went with the previous hero.
  _weaponShape = nullptr;
  AttachWeaponShape();
}

void GameController::OnWeaponsUpdated(const std::vector<WeaponData*>& equippedWeapons) {
  if (::Hero* hero = _hero.get()) hero->UpdateEquippedWeapons(equippedWeapons);
  // The call made from StartGame comes while HasGameStarted is still false, so it updates the hero
  // alone. Later changes reach the HUD too.
  if (_gameState && _gameState->HasGameStarted) BattleHud::Current().UpdateWeapons(equippedWeapons);
}

void GameController::SetLevel(std::unique_ptr<LevelData> level) {
  // The old level must leave the event hub before the assignment below destroys it. Passing null
  // just removes the level.
  if (_level) _level->UnRegisterGameEvents(*_events);
  _level = std::move(level);
  if (!_level) return;
  _level->RegisterGameEvents(*_events);
  if (WorldRenderer* renderer = _worldRenderer.get()) renderer->Init(_level->WorldId());
}

// Changes only the world that is drawn; the level and its registrations stay as they are.
void GameController::UpdateWorld(std::string_view worldId) {
  if (WorldRenderer* renderer = _worldRenderer.get()) renderer->Init(worldId);
}

int GameController::RoundCountBetweenWave() const {
  return _level ? _level->RoundCountBetweenWave() : 0;
}

// --- Start --------------------------------------------------------------------------------------

void GameController::StartGame() {
  if (!_isCreated || !_player || !_level || !_hero) {
    engine::Log::Warning("GameController.StartGame() needs Create, a level and a hero first");
    return;
  }
  // A controller plays a single battle: once it has started or ended, another call changes
  // nothing.
  if (_gameState->HasGameStarted || _gameState->HasGameEnded) return;
  Player& player = *_player;
  BattleMusic::Current().PlayGameMusic(BattleMusic::GameMusic::Battle);
  // Analytics and the level manager join the hub before OnGameStarted is sent below, so they are
  // listening when it goes out. One flag covers both, and UnregisterAll relies on it.
  if (Analytics* analytics = App::Instance().Analytics()) analytics->RegisterGameEvents(*_events);
  player.LevelManager().RegisterGameEvents(*_events);
  _gameEventsRegistered = true;
  // Built here and not in Init because it takes the hero by reference, and the hero can still be
  // replaced before the start. Until now _monsterManager is null, hence the null tests in the
  // methods further down.
  _monsterManager =
      std::make_unique<::MonsterManager>(MonsterTable(), AppRewardFactory(), *_characterEvents,
                                         *_events, *_hero, *_grid, _gameState->ChestUnlocked());
  BattleHud::Current().Init(_hero.get(), _events.get(), _characterEvents.get(), _stats.get(),
                            _gameState.get(), _level.get());
  OnWeaponsUpdated(player.WeaponManager().GetWeapons(player.HeroManager().EquippedWeaponIds()));
  _inputController = gameObject().AddComponent<GameInputController>();
  _inputController->Init(*this);
  AttachWeaponShape();
  _characterEvents->WeaponChangedEvent.Add(this, &GameController::OnWeaponChanged);
  _characterEvents->DamagedEvent.Add(this, &GameController::OnDamaged);
  _characterEvents->TargetReachedEvent.Add(this, &GameController::OnTargetReached);
  _events->GameAbandonedEvent.Add(this, &GameController::OnGameAbandoned);
  // Tells RemoveFigureHandlers that the four handlers above are on.
  _figureHandlersAdded = true;
  _stats->OnGameStarted();
  _events->OnGameStarted(_level.get());
  // Repeats the call from Init, since the level, and perhaps the hero, were set after it.
  _gameState->Init(_hero.get(), _level.get());
  // The museum joins after OnGameStarted has gone out and only when chests are unlocked. Its own
  // flag keeps the teardown from removing a registration that was never made.
  if (_gameState->ChestUnlocked()) {
    player.MuseumManager().RegisterGameEvents(*_events);
    _museumRegistered = true;
  }
  _gameOverManager = gameObject().AddComponent<GameOverContinueManager>();
  _gameOverManager->Init(_events.get(), _hero.get());
  BattleContinuePopup::Current().SetGameOverManager(_gameOverManager.get());
  _fsm->OnReady();
  // Set last: until then Update returns at once, so the state machine isn't updated while the
  // battle is still being put together.
  _gameState->HasGameStarted = true;
}

void GameController::Update() {
  if (!_gameState || !_gameState->HasGameStarted) return;
  // The state machine goes first, so a phase it begins in this frame can already be served by the
  // attack handling below.
  _fsm->Update(*this);
  // The end of the battle may have come in this very update.
  if (!_gameState->HasGameStarted) return;
  HandleHeroAttack();
  if (_monsterManager) _monsterManager->HandleMonstersAttack();
}

// --- End ----------------------------------------------------------------------------------------

void GameController::OnEndGame() {
  // HasGameEnded lets the steps below run once only. Lowering HasGameStarted also stops Update.
  if (!_gameState || _gameState->HasGameEnded) return;
  if (_level) _level->UnRegisterGameEvents(*_events);
  _gameState->HasGameStarted = false;
  _gameState->HasGameEnded = true;
  Player* player = _player.get();
  // A loss is judged by the hero being dead; a battle that ends with the hero alive isn't recorded
  // as lost here.
  if (player && IsHeroDead() && _level) player->LevelManager().OnLevelLost(_level->BaseId());
  _stats->OnGameEnded();
  // The merge has to come before Save, or this battle's stats would miss that save. OnGameEnded is
  // sent in between, so changes its listeners make to the player come before the save as well.
  if (player) player->StatsManager().MergeGameStats(*_stats);
  _events->OnGameEnded(_stats.get(), _gameState.get(), _level.get());
  if (player) player->Save();
  BattleHud::Current().HideGamePanel();
  _events->OnGameQuit();
  const std::vector<Reward*>& cards = _gameState->GetCardCollected();
  // Without cards there is nothing to show and the main menu is loaded directly. With cards the
  // end panel opens instead, and this method doesn't load the menu.
  if (cards.empty()) {
    if (App::IsCreated()) App::Instance().LoadMainMenuFromGame(MenuType::Default);
    return;
  }
  BattleEndPanel::Current().Init(cards);
  BattleEndPanel::Current().Show();
}

void GameController::OnGameAbandoned(GameStats* /*stats*/, GameState* /*gameState*/) {
  // Merged only: the next save (a pause, the next finished battle) writes it.
  if (Player* player = _player.get()) player->StatsManager().MergeGameStats(*_stats);
}

void GameController::RemoveFigureHandlers() {
  // The flag makes a second call harmless, as well as a teardown of a battle that never started.
  if (!_figureHandlersAdded) return;
  _figureHandlersAdded = false;
  _characterEvents->WeaponChangedEvent.Remove(this, &GameController::OnWeaponChanged);
  _characterEvents->DamagedEvent.Remove(this, &GameController::OnDamaged);
  _characterEvents->TargetReachedEvent.Remove(this, &GameController::OnTargetReached);
  _events->GameAbandonedEvent.Remove(this, &GameController::OnGameAbandoned);
}

void GameController::UnregisterAll() {
  if (_level) _level->UnRegisterGameEvents(*_events);
  // Mirrors Init and StartGame. The player's managers and analytics are reached only while the App
  // exists, and the two flags limit the removal to what was really registered, since a controller
  // may be destroyed after Create without ever starting.
  if (App::IsCreated() && _isCreated) {
    if (Player* player = _player.get()) {
      HeroEvents& heroEvents = player->HeroManager().Events();
      heroEvents.WeaponsUpdatedEvent.Remove(this, &GameController::OnWeaponsUpdated);
      heroEvents.HeroSelectedEvent.Remove(this, &GameController::OnHeroSelected);
      player->WeaponManager().UnRegisterGameEvents(*_events);
      player->MonsterMissions().UnRegisterGameEvents(*_events);
      if (_gameEventsRegistered) player->LevelManager().UnRegisterGameEvents(*_events);
      if (_museumRegistered) player->MuseumManager().UnRegisterGameEvents(*_events);
    }
    if (_gameEventsRegistered)
      if (Analytics* analytics = App::Instance().Analytics())
        analytics->UnregisterGameEvents(*_events);
  }
  _gameEventsRegistered = false;
  _museumRegistered = false;
  RemoveFigureHandlers();
}

void GameController::OnDestroy() {
  // Comes first, so that events sent while the figures are destroyed don't call back into a
  // controller that is being taken down.
  UnregisterAll();
  // The manager is a component of this object, so the popup must let go of it before it
  // disappears.
  BattleContinuePopup::Current().SetGameOverManager(nullptr);
  // The figures hold the battle's hubs and grid: they go before the controller's members do.
  if (_monsterManager)
    for (Monster* monster : _monsterManager->GetMonsters())
      if (monster && !monster->isBeingDestroyed())
        engine::Object::DestroyImmediate(&monster->gameObject());
  // Only after the loop above, because the manager supplies the list of monsters that the loop
  // walks.
  _monsterManager.reset();
  // A figure already being destroyed, for instance when everything is torn down together, is
  // skipped so that it isn't destroyed twice. The same test guards the monsters and the bombs.
  if (::Hero* hero = _hero.get(); hero && !hero->isBeingDestroyed())
    engine::Object::DestroyImmediate(&hero->gameObject());
  for (const engine::Ref<Bomb>& bomb : _bombs)
    if (Bomb* b = bomb.get(); b && !b->isBeingDestroyed())
      engine::Object::DestroyImmediate(&b->gameObject());
  _bombs.clear();
}

// --- Waves and rounds ---------------------------------------------------------------------------

void GameController::StartWave() {
  // With the count at 0 the next StartRound raises it to 1, the value on which
  // MustSpawnMoreMonsters asks for the wave's first monsters.
  _gameState->WaveRoundCount = 0;
  _gameState->LastMonsterSpawnRound = 0;
  _level->StartWave();
  _events->OnWaveStarted();
}

void GameController::EndWave() { _level->EndWave(); }

void GameController::StartRound() {
  // Forgets what the shape touched in the last round, so old contacts don't count in this one.
  if (::WeaponShape* shape = _weaponShape.get()) shape->ResetTouchedObjects();
  if (_monsterManager) _monsterManager->CleanMonsters();
  // Must stay ahead of HandleBombsOnRoundStarted, which lowers the flag again when a bomb goes
  // off. The other way round, the pause after an explosion would be lost.
  _isNewRoundReady = true;
  // Taken before the increment: the first round is the one that still finds a total of 0.
  const bool firstRound = _gameState->TotalRoundCount == 0;
  ++_gameState->TotalRoundCount;
  ++_gameState->WaveRoundCount;
  if (firstRound) ShowWeapons();
  _events->OnRoundStarted(_gameState->TotalRoundCount);
  HandleBombsOnRoundStarted();
  SetComboCountCurrent(0);
}

void GameController::EndRound() { _events->OnRoundEnded(); }

bool GameController::IsCurrentWaveCompleted() const {
  // A mission decides alone, whatever monsters are left. A mode that is neither mission nor wave
  // based only logs a warning and then follows the wave rule.
  if (_level->IsObjectiveMissionBased()) return _level->IsMissionCompleted();
  if (!_level->IsObjectiveWaveBased())
    engine::Log::Warning("Check if IsCurrentWaveCompleted() condition is okay for this mode...");
  // A wave can be complete with monsters still alive, when it isn't the last one and the next
  // round would bring new ones. On the last wave, or with no spawn near, all monsters must be
  // dead. A full field counts as no spawn near.
  if (_level->IsLastWaveReached() || !IsAboutToSpawnMonsters()) return AreMonstersAllDead();
  return true;
}

bool GameController::AreAllWaveCompleted() const { return _level && _level->Completed(); }

// --- Spawning -----------------------------------------------------------------------------------

bool GameController::IsMonsterCountLimitReached() const {
  // With a maximum of 6 and 6 alive the room is 0 and the limit is reached; a count above the
  // maximum gives a negative room and the same answer.
  return _level->GetMaxMonsters() - GetAliveMonsterCount() <= 0;
}

bool GameController::MustSpawnMoreMonsters() const {
  if (IsMonsterCountLimitReached()) return false;
  const GameState& state = *_gameState;
  // The first round of a wave spawns whatever the spacing says, as long as there is room.
  if (state.WaveRoundCount == 1) return true;
  // With a spacing of 3 and the last spawn in round 1, round 4 is due, as 4 - 1 = 3. On the last
  // wave of a wave-based level the spacing no longer brings monsters.
  if (state.WaveRoundCount - state.LastMonsterSpawnRound >= _level->RoundCountBetweenWave() &&
      !(_level->IsObjectiveWaveBased() && _level->IsLastWaveReached()))
    return true;
  // An empty field is refilled early, without waiting for the spacing.
  return AreMonstersAllDead();
}

bool GameController::IsAboutToSpawnMonsters() const {
  if (IsMonsterCountLimitReached()) return false;
  // The + 1 asks about the coming round. With a spacing of 3 and the last spawn in round 1, round
  // 3 gives 3 - 1 + 1 = 3 and answers yes, one round before MustSpawnMoreMonsters does by its
  // spacing test.
  return _gameState->WaveRoundCount - _gameState->LastMonsterSpawnRound + 1 >=
         _level->RoundCountBetweenWave();
}

// Both bounds are inclusive and are pulled into the grid's layers. If the lower one is above the
// upper one, no cell is looked at and the result is null, as on a full range, so callers must
// handle null.
Cell* GameController::GetMonsterSpawnCell(int minLayer, int maxLayer) const {
  const int low = std::clamp(minLayer, 0, GridCircle::LayerCount - 1);
  const int high = std::clamp(maxLayer, 0, GridCircle::LayerCount - 1);
  // Uniform among the free cells: the distribution of drawing a layer, then a column, again
  // while the cell is taken, without the chance of never ending.
  std::vector<Cell*> free;
  for (int layer = low; layer <= high; ++layer)
    for (int column = 0; column < GridCircle::ColumnCount; ++column)
      if (Cell* cell = _grid->GetCell(layer, column); cell && !cell->IsOccupied())
        free.push_back(cell);
  if (free.empty()) {
    engine::Log::Warning("No free cell to spawn on in layers " + std::to_string(low) + " to " +
                         std::to_string(high));
    return nullptr;
  }
  return free[engine::Random::Range(0, static_cast<int>(free.size()))];
}

void GameController::SpawnMonster(float delay, Cell* cell, const MonsterConfig& config,
                                  int monsterLevel, std::function<void()> after, int index) {
  _monsterManager->SpawnMonster(delay, cell, config, monsterLevel, std::move(after), index);
}

bool GameController::SpawnMonsters() {
  // The + 1 makes the level's maximum reachable, because Range leaves out its upper bound for
  // integers.
  int count = engine::Random::Range(_level->GetMonsterPerWaveMinCount(),
                                    _level->GetMonsterPerWaveMaxCount() + 1);
  // Cuts the draw to the room left: 4 drawn with a maximum of 10 and 8 alive becomes 2. The result
  // can be 0 or less, and then the loop doesn't run.
  count = std::min(count, _level->GetMaxMonsters() - GetAliveMonsterCount());
  int layerMin = _level->GetMonsterSpawnLayerMin();
  int layerMax = _level->GetMonsterSpawnLayerMax();
  const std::shared_ptr<const WeightedList<LevelMonster>>& monsters = _level->GetMonsterIds();
  const MonsterConfigs* table = MonsterTable();
  // The completion runs when the last monster actually placed has appeared.
  auto lastPlaced = std::make_shared<int>(-1);
  // The completions run after a delay, when the controller may be gone, so they hold a Ref and
  // test it instead of capturing this.
  engine::Ref<GameController> self(this);
  for (int i = 0; i < count; ++i) {
    const LevelMonster picked = monsters ? monsters->Pick() : LevelMonster{};
    // A value of -1 means the pick doesn't set this bound.
    if (picked.SpawnLayerMin != -1) layerMin = picked.SpawnLayerMin;
    if (picked.SpawnLayerMax != -1) layerMax = picked.SpawnLayerMax;
    const MonsterConfig* config = table ? table->GetConfig(picked.MonsterId) : nullptr;
    if (!config) {
      engine::Log::Warning("No monster row to spawn: " + picked.MonsterId);
      continue;
    }
    const int monsterLevel = _player ? _player->MuseumManager().GetMonsterLevel(config->Id) : 0;
    Cell* cell = GetMonsterSpawnCell(layerMin, layerMax);
    // A pick without a row or a free cell is dropped and the loop goes on, which is why the last
    // index of the loop can't be taken for the last monster.
    if (!cell) continue;
    *lastPlaced = i;
    // The completions share lastPlaced, so they compare with its value at the time they run. If
    // picks 0 and 1 are placed and pick 2 finds no cell, it stays at 1, and the completion of 1
    // sends the message.
    SpawnMonster(
        i * SpawnInterval, cell, *config, monsterLevel,
        [self, lastPlaced, i] {
          GameController* controller = self.get();
          if (controller && *lastPlaced == i) {
            controller->Events().OnMonsterWaveSpawned();
            controller->Events().OnGameStateMessage(MonsterSpawnedMessage());
          }
        },
        i);
  }
  // Noted even when no monster was placed, so the spacing to the next spawn counts from this
  // attempt.
  _gameState->LastMonsterSpawnRound = _gameState->WaveRoundCount;
  // No completion exists in this case, so without this branch MonsterSpawnedMessage would not be
  // sent and a state waiting for it would be stuck.
  if (count > 0 && *lastPlaced < 0) {
    // Nothing could be placed: the spawn is over at once.
    _events->OnMonsterWaveSpawned();
    _events->OnGameStateMessage(MonsterSpawnedMessage());
  }
  // False means there was no room for any monster. No message is sent then, so the caller must not
  // wait for one.
  return count > 0;
}

bool GameController::CanSpawnEndGameChest() {
  if (!_level->IsLastWaveReached()) return false;
  // Asking has a side effect: the first yes uses up the battle's single chest, and later calls
  // answer no. Call it only when the chest will really be spawned.
  if (_endGameChestSpawned) return false;
  _endGameChestSpawned = true;
  return true;
}

void GameController::SpawnChests() {
  // Called before EndGameChestSpawned is read, below and in SpawnChest, so the order of these
  // steps affects which count they see.
  if (_player) _player->LevelManager().OnEndGameChestSpawned(*_level);
  int low = _level->GetMonsterSpawnLayerMin();
  int high = _level->GetMonsterSpawnLayerMax();
  // While the count is under 4 in the first world, the chest is kept to layers 0 and 1 in place of
  // the level's own range.
  if (_level->WorldId() == FirstWorldId &&
      _level->WorldData().Profile().EndGameChestSpawned < FirstWorldNearChests) {
    low = 0;
    high = 1;
  }
  engine::Ref<GameController> self(this);
  auto completion = [self] {
    if (GameController* controller = self.get()) {
      controller->Events().OnMonsterWaveSpawned();
      controller->Events().OnGameStateMessage(MonsterSpawnedMessage());
    }
  };
  Cell* cell = GetMonsterSpawnCell(low, high);
  // With no free cell the chest is left out, but the completion still runs, so the battle moves on
  // as if it had appeared.
  if (!cell) {
    completion();
    return;
  }
  SpawnChest(0, cell, completion);
}

void GameController::SpawnChest(float delay, Cell* cell, std::function<void()> after) {
  const int chestLevel = EndGameChestLevel(_level->WorldData().Profile().EndGameChestSpawned);
  _monsterManager->SpawnChest(chestLevel, delay, cell, std::move(after));
}

// The level rises by one every five chests: 0 to 4 give 0, 5 to 9 give 1, and 12 gives 12 / 5 = 2,
// up to MaxChestLevel. A negative count is treated as 0.
int GameController::EndGameChestLevel(int endGameChestSpawned) {
  return std::min(std::max(endGameChestSpawned, 0) / ChestsPerLevel, MaxChestLevel);
}

// --- Bombs --------------------------------------------------------------------------------------

void GameController::AddBomb(Bomb& bomb) { _bombs.emplace_back(&bomb); }

// Removing an entry moves the later ones down by one, so a caller that explodes several bombs must
// go from the highest index to the lowest.
void GameController::BombExplode(int index) {
  const int count = static_cast<int>(_bombs.size());
  if (index < 0 || index >= count) {
    engine::Log::Warning("Bomb Explose index out of bound. index = " + std::to_string(index) +
                         ", bomb count = " + std::to_string(count));
    return;
  }
  Bomb* bomb = _bombs[index].get();
  // The entry goes before the event is sent, so a listener that looks at the bombs no longer finds
  // this one. An entry whose bomb is already gone is removed without an event.
  _bombs.erase(_bombs.begin() + index);
  if (!bomb) return;
  _events->OnBombExplosion(bomb->gameObject().position());
  engine::Object::Destroy(&bomb->gameObject());
}

void GameController::CheckBombCollision() {
  if (!_monsterManager) return;
  // Contacts are collected first and acted on afterwards, so the indices stay valid during the
  // search. Both lists are kept free of duplicates: a monster touched by two bombs is hurt once,
  // and a bomb touching two monsters explodes once.
  std::vector<Monster*> hit;
  std::vector<int> noted;
  for (Monster* monster : _monsterManager->GetMonsters()) {
    if (!monster || monster->IsDead() || !monster->CurrentCell) continue;
    for (int b = static_cast<int>(_bombs.size()) - 1; b >= 0; --b) {
      Bomb* bomb = _bombs[b].get();
      if (!bomb) continue;
      const std::vector<Cell*>& cells = bomb->GetAffectedCells();
      const bool touches = std::any_of(cells.begin(), cells.end(), [monster](Cell* c) {
        // The cell a monster is moving to counts as well as the one it stands on, so a monster can
        // set off a bomb before it has arrived.
        return c && (c == monster->CurrentCell || c == monster->CurrentMovingCell());
      });
      if (!touches) continue;
      if (std::find(hit.begin(), hit.end(), monster) == hit.end()) hit.push_back(monster);
      if (std::find(noted.begin(), noted.end(), b) == noted.end()) noted.push_back(b);
    }
  }
  // Sorting through reverse iterators gives descending order. For bombs 0 and 2, exploding 2 first
  // leaves 0 in place; starting with 0 would turn 2 into 1.
  std::sort(noted.rbegin(), noted.rend());
  for (int b : noted) BombExplode(b);
  ::Hero* hero = _hero.get();
  // Looked up by id, so the bomb's damage applies whatever weapon the hero holds at the moment. If
  // the hero lacks that weapon, the bombs still explode and reset the monsters' movement, but deal
  // no damage here.
  WeaponData* bombWeapon = hero ? hero->GetWeaponItem(BombWeaponId) : nullptr;
  for (Monster* monster : hit) {
    monster->ResetMovementPattern();
    if (bombWeapon) {
      const engine::Vec3 from = hero->GetLastJumpPosition();
      monster->TakeDamage(hero, bombWeapon, bombWeapon->GetDamage(), {from.x, from.y});
    }
  }
}

void GameController::HandleBombsOnRoundStarted() {
  bool exploded = false;
  // Goes downwards because BombExplode removes entry b; the entries still to be visited keep their
  // index.
  for (int b = static_cast<int>(_bombs.size()) - 1; b >= 0; --b) {
    Bomb* bomb = _bombs[b].get();
    if (bomb && bomb->IsReadyToExplode()) {
      BombExplode(b);
      exploded = true;
    } else if (bomb) {
      bomb->OnRoundStarted();
    }
  }
  // Only a real explosion holds the round back. The flag is then lowered for BombRoundDelay, which
  // gives the explosion time before the round counts as ready.
  if (!exploded) return;
  _isNewRoundReady = false;
  MonoExtensions::Execute(*this, BombRoundDelay, [this] { _isNewRoundReady = true; });
}

bool GameController::HandleMapObjects() {
  ::Hero* hero = _hero.get();
  // Bombs are left alone here unless the hero is holding the bomb weapon.
  if (!hero || !hero->IsBombWeapon()) return false;
  CheckBombCollision();
  // Read between the two steps: bombs touching a monster have already exploded with damage, and
  // those left now go off without any. The result is true only if some were left, so it is false
  // when each bomb found a monster.
  const bool left = !_bombs.empty();
  for (int b = static_cast<int>(_bombs.size()) - 1; b >= 0; --b) BombExplode(b);
  return left;
}

// Entry 0 is valid as long as the list isn't empty, and each call removes one entry even if its
// bomb is gone, so the loop ends.
void GameController::KillAndExpulseAllMonsters() {
  if (_monsterManager) _monsterManager->KillAndExpulseAllMonsters();
  while (!_bombs.empty()) BombExplode(0);
}

// --- Combo, damage, loot ------------------------------------------------------------------------

void GameController::SetComboCountCurrent(int amount) {
  // The count, the event and the hero's damage bonus change together here, so set the combo
  // through this method and not through the field.
  _comboCountCurrent = amount;
  _events->OnComboUpdated(amount);
  if (::Hero* hero = _hero.get()) hero->SetComboDamageBonus(amount);
}

void GameController::OnDamaged(Character* attacker, Character* defender, WeaponData* weaponUsed,
                               int /*damage*/) {
  // Only damage to monsters matters here; hits on the hero end at this line.
  if (!defender || !defender->IsMonster()) return;
  // Stays empty for damage without a weapon, and a kill is then reported with an empty weapon id.
  // Kills are reported whoever the attacker was, unlike the combo below.
  const std::string weaponId = weaponUsed ? weaponUsed->Config.Id : std::string();
  if (weaponUsed) _events->OnWeaponUsed(weaponUsed->GetSpriteName());
  if (defender->IsDead()) _events->OnMonsterKilled(defender->Id(), weaponId);
  ::Hero* hero = _hero.get();
  if (!attacker || attacker != hero) return;
  SetComboCountCurrent(_comboCountCurrent + 1);
  // A combo closes when no targets are pending and at least two hits were made. Three targets give
  // counts 1, 2 and 3; the third adds 3 to the total, reports 3 and resets after ComboResetDelay.
  // A single hit reports nothing, and its count stays until StartRound clears it.
  if (hero->PendingTargets.empty() && _comboCountCurrent >= 2) {
    _comboCountTotal += _comboCountCurrent;
    _events->OnComboFinished(_comboCountCurrent);
    MonoExtensions::Execute(*this, ComboResetDelay, [this] { SetComboCountCurrent(0); });
  }
}

bool GameController::CollectLoot() {
  ::WeaponShape* shape = _weaponShape.get();
  if (!shape) return false;
  bool collected = false;
  // Takes what the shape last touched under the tag LootLife. The result is true if at least one
  // of those objects had a LootDrop to collect.
  for (engine::Object* object : shape->GetLastTouchedObjects("LootLife")) {
    if (!object) continue;
    if (LootDrop* drop = object->GetComponent<LootDrop>()) {
      drop->ForceCollect();
      collected = true;
    }
  }
  return collected;
}

bool GameController::IsThereCardsOnGround() const {
  return _lootDropManager && _lootDropManager->IsThereCardsOnGround();
}

// --- The hero's attack --------------------------------------------------------------------------

void GameController::StartHeroAttackPhase() {
  ::Hero* hero = _hero.get();
  ::WeaponShape* shape = _weaponShape.get();
  if (!hero || !shape) return;
  CharacterAttackingPhase* phase = nullptr;
  // Kunai is asked about first, so a kunai weapon that also answers as melee or ranged still gets
  // its own phase. Each phase is a component added to the hero's object, which therefore owns it.
  if (hero->IsKunaiWeapon())
    phase = &hero->gameObject().AddComponent<CharacterAttackingPhaseKunai>()->Init(*hero, *shape);
  else if (hero->IsMeleeWeapon() || hero->IsRangedWeapon())
    phase = &hero->gameObject().AddComponent<CharacterAttackingPhaseWeapon>()->Init(*hero, *shape);
  else if (hero->IsBombWeapon())
    phase = &hero->gameObject().AddComponent<CharacterAttackingPhaseBomb>()->Init(
        *this, *hero, *shape, *_grid, _events.get());
  if (!phase) {
    engine::Log::Warning("This weapon isn't handled");
    return;
  }
  hero->SetAttackingPhase(phase);
}

void GameController::EndHeroAttackPhase() {
  if (::Hero* hero = _hero.get()) hero->SetAttackingPhase(nullptr);
}

bool GameController::IsHeroAttackPhaseOver() const {
  ::Hero* hero = _hero.get();
  CharacterAttackingPhase* phase = hero ? hero->AttackingPhase() : nullptr;
  // No phase counts as over, so a missing hero or a weapon without a phase doesn't hold up whoever
  // waits for the end.
  return !phase || phase->IsOver();
}

void GameController::HandleHeroAttack() {
  ::Hero* hero = _hero.get();
  // Runs every frame but acts only between two targets: while CurrentAttackTarget is set, the
  // attack on it is still under way.
  if (!hero || !hero->IsAttacking || hero->CurrentAttackTarget.get()) return;
  // The next strike also waits until every monster is idle again.
  if (_monsterManager && _monsterManager->IsThereNonIdleMonsters()) return;
  hero->HandleAttackState();
}

// --- Weapon and touches -------------------------------------------------------------------------

void GameController::OnWeaponChanged(Character* character, WeaponData* weapon) {
  // The event covers all characters, so others are filtered out here. A null weapon keeps the old
  // shape but still starts the rotation.
  if (!character || character != _hero.get()) return;
  if (::WeaponShape* shape = _weaponShape.get()) {
    if (weapon) shape->SetShape(*weapon);
    shape->StartRotation();
  }
  _events->OnGameStateMessage(HeroWeaponChange());
}

// A tap isn't acted on here; it becomes a message, so what it does depends on who handles messages
// at that moment.
void GameController::OnTouch() { _events->OnGameStateMessage(UserTapMessage()); }

// Bombs are tested when a target is reached, not in each frame.
void GameController::OnTargetReached() { CheckBombCollision(); }

// --- Flows --------------------------------------------------------------------------------------

void GameController::StartIntroGameFlow() {
  _gameIntroFlow = IntroGameFlow::Create(*this, gameObject());
  _gameIntroFlow->StartFlow({});
}

bool GameController::IsIntroGameFlowFinished() const {
  // Answers false before StartIntroGameFlow has been called or once the flow object is gone, so a
  // caller waiting for true must have started the flow first.
  if (IntroGameFlow* flow = _gameIntroFlow.get()) return flow->Finished();
  engine::Log::Warning("_gameIntroFlow should not be null while calling IsIntroGameFlowFinished()");
  return false;
}

void GameController::StartEndGameFlow() {
  _endGameFlow = EndGameFlow::Create(*this, gameObject());
  // The flow receives its own copy of the list, so later changes to the manager's list don't alter
  // it. The monsters themselves are shared, not copied.
  std::vector<Monster*> monsters;
  if (_monsterManager) monsters = _monsterManager->GetMonsters();
  _endGameFlow->StartFlow(std::move(monsters));
}

bool GameController::IsEndGameFlowFinished() const {
  if (EndGameFlow* flow = _endGameFlow.get()) return flow->Finished();
  engine::Log::Warning("_endGameFlow should not be null while calling IsEndGameFlowFinished()");
  return false;
}

// --- Pass-throughs ------------------------------------------------------------------------------

void GameController::PrepareMonsterTurn() {
  // Before StartGame there is no manager, so the commands in this group do nothing and the queries
  // give the answers of an empty field.
  if (_monsterManager) _monsterManager->PrepareMonsterTurn();
}
void GameController::StartMonsterAttackingPhase() {
  if (_monsterManager) _monsterManager->StartMonsterAttackingPhase();
}
void GameController::UpdateAttackingMonsters() {
  if (_monsterManager) _monsterManager->UpdateAttackingMonsters();
}
bool GameController::AreMonstersAttacking() const {
  return _monsterManager && _monsterManager->AreMonstersAttacking();
}
void GameController::StartMonsterMovingPhase() {
  if (_monsterManager) _monsterManager->StartMonsterMovingPhase();
}
void GameController::UpdateMovingMonsters() {
  if (_monsterManager) _monsterManager->UpdateMovingMonsters();
}
bool GameController::AreMonstersMoving() const {
  return _monsterManager && _monsterManager->AreMonstersMoving();
}
bool GameController::AreMonstersAllDead() const {
  // No manager means no monsters, so the answer is true, where the similar queries above answer
  // false.
  return !_monsterManager || _monsterManager->AreMonstersAllDead();
}
int GameController::GetAliveMonsterCount() const {
  return _monsterManager ? _monsterManager->GetAliveMonsterCount() : 0;
}
void GameController::PushAllMonstersBack(int layerCount) {
  if (_monsterManager) _monsterManager->PushAllMonstersBack(layerCount);
}
void GameController::HideChests() {
  if (_monsterManager) _monsterManager->HideChests();
}

bool GameController::IsHeroIdle() const { return _hero.get() && _hero->IsIdle; }
bool GameController::IsHeroMoving() const { return _hero.get() && _hero->HasTargetPos(); }
// False without a hero, so OnEndGame doesn't record a loss for a battle whose hero is merely
// missing.
bool GameController::IsHeroDead() const { return _hero.get() && _hero->IsDead(); }
bool GameController::IsHeroPetrified() const { return _hero.get() && _hero->IsPetrified(); }
int GameController::GetPetrifiedTurnRemaining() const {
  return _hero.get() ? _hero->GetPetrifiedTurnRemaining() : 0;
}
void GameController::UnpetrifyHero() {
  if (::Hero* hero = _hero.get()) hero->Unpetrify();
}
void GameController::MoveHeroToHome() {
  if (::Hero* hero = _hero.get()) hero->SetHomeTarget();
}
void GameController::OnIdle() {
  if (::Hero* hero = _hero.get()) hero->OnGameIdle();
}

void GameController::StartRotation() {
  if (::WeaponShape* shape = _weaponShape.get()) shape->StartRotation();
}
void GameController::ShowShapeField() {
  if (::WeaponShape* shape = _weaponShape.get()) shape->ShowShapeField();
}
void GameController::HideShapeField() {
  if (::WeaponShape* shape = _weaponShape.get()) shape->HideShapeField();
}
void GameController::StopRotation() {
  if (::WeaponShape* shape = _weaponShape.get()) {
    shape->StopRotation();
    shape->Flash();
  }
}
// Also clears the target marks over the monsters, which are kept by the manager and would
// otherwise stay after the shape is hidden.
void GameController::HideWeaponShape() {
  if (::WeaponShape* shape = _weaponShape.get()) shape->Hide();
  if (_monsterManager) _monsterManager->HideAllTargetsOverMonsters();
}
void GameController::ShowWeapons() { BattleHud::Current().ShowWeapons(); }
void GameController::HideWeaponsMenu() { BattleHud::Current().HideWeapons(false); }
void GameController::OnScreenTapWhileWeaponRotating() {
  BattleHud::Current().OnScreenTapWhileWeaponRotating();
}

float GameController::GetCirclePos(int index) { return GridCircle::GetCirclePos(index); }
float GameController::GetCenterCircleSize() { return GridCircle::CenterRadius; }
engine::Vec3 GameController::RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot,
                                                    engine::Vec3 angles) {
  return GridCircle::RotatePointAroundPivot(point, pivot, angles);
}

// Only announces the result and lets the hero react. The battle goes on until OnEndGame lowers the
// flags and saves.
void GameController::OnLevelCompleted() {
  _events->OnLevelFinished(_level.get());
  if (::Hero* hero = _hero.get()) hero->OnLevelFishined();
}

// Changes the music only; the loss itself is recorded in OnEndGame.
void GameController::OnHeroDead() {
  BattleMusic::Current().PlayGameMusic(BattleMusic::GameMusic::BattleLost);
}

void GameController::OnPetrifiedHeroRoundStarted() {
  BattleFloatingTexts::Current().CreateScaleUp("TURN LOST!", FloatingTextPosition,
                                               engine::Color::white());
}

// The popup works with the manager that StartGame handed to it, so it must not be shown before the
// start.
void GameController::ShowGameOverContinue() { BattleContinuePopup::Current().Show(); }
