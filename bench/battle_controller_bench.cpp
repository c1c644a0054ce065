// A battle driven by its controller, headless, on the App built as the start-up builds it.
//
// BM_BusiestFrame: one frame of a battle at its busiest: every cell of the ring holding a
// monster, coins flying to the counter and potions lying on the board, the weapon shape turning.
// Reported as a share of the 16.7 ms frame of 60 frames per second, and as a multiple of a frame
// of the same battle with the hero alone (BM_QuietFrame), measured in the same run.
//
// BM_WholeBattle: a five-wave level from Intro to Ended, stepped at 1/30 s with the weapon
// confirmed after 0.55 s of turning in every round and every continue bought; reported as game
// time simulated over the time it took (a multiple of real time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "battle/BattleRegistration.h"
#include "battle/Cell.h"
#include "battle/GameController.h"
#include "battle/GameStateMachine.h"
#include "battle/GameStateMessage.h"
#include "battle/GameStates.h"
#include "battle/GridCircle.h"
#include "battle/LootDropManager.h"
#include "battle/Monster.h"
#include "battle/MonsterManager.h"
#include "battle/PlainBattleContinuePopup.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Composition.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/RecordingAnalytics.h"
#include "foundation/App.h"
#include "foundation/FoundationRegistration.h"
#include "foundation/GameConfigs.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/MonsterConfigs.h"
#include "progression/GameEvents.h"
#include "progression/LevelData.h"
#include "progression/Player.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/ProgressionRegistration.h"
#include "progression/RewardLife.h"
#include "shell/account/UserLoginObj.h"

namespace {

constexpr double kStep = 1.0 / 30.0;
constexpr double kFrameBudget = 1.0 / 60.0;

class Battle {
 public:
  explicit Battle(uint64_t seed) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(
        std::chrono::sys_days{std::chrono::year{2024} / 3 / 1}));
    engine::AnalyticsService::SetCurrent(std::make_unique<engine::RecordingAnalytics>());
    engine::Random::InitState(seed);
    engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
    RegisterFoundation(engine);
    RegisterProgression(engine);
    RegisterBattle(engine);
    engine::Composition& steps = engine.Service<engine::Composition>();
    for (const char* step : {"MenuEvents", "GameMusicManager", "CommonFXManager"})
      steps.Register(step, [] {});
    engine.RegisterScene("Game", [this] {
      ++loads;
      engine::Object::Create("GameController")->AddComponent<GameController>();
    });
    player = App::Instance().Player();
    engine.LoadSceneNow("Game");
    driver.Step();
    controller = engine::Object::FindObjectOfType<GameController>();
    controller->Create();
    const AdventureLevelConfig& row = *AdventureLevelConfigs::Instance().GetConfig("w00L00");
    controller->SetLevel(LevelData::CreateCustomLevel(
        row, player->LevelManager().GetWorldData(row.WorldId), "w00L00", 5));
    controller->SetReadyToStart();
    controller->StartGame();
    controller->Level()->Events().WaveCompletedEvent.Add([this] { ++wavesDone; });
    player->LootManager().Add("lootRuby", 1000000, CurrencyReason::shop);
  }

  // One frame of the scripted player.
  void Frame() {
    IGameState* state = controller->FSM().CurrentState();
    if (state == &GameStateIdle::Instance() && !selected) {
      controller->Events().OnGameStateMessage(WeaponSelected(false));
      selected = true;
    } else if (state == &GameStateRotating::Instance() && controller->FSM().TimeInState >= 0.55f) {
      controller->Events().OnGameStateMessage(WeaponConfirmed());
    }
    if (state != &GameStateIdle::Instance()) selected = false;
    auto& popup = static_cast<PlainBattleContinuePopup&>(BattleContinuePopup::Current());
    // Every continue bought, so the battle plays all its waves.
    if (popup.IsShown()) popup.Buy();
    driver.Step();
  }

  void RunUntilRotating() {
    for (int i = 0; i < 3000 && controller->FSM().CurrentState() != &GameStateRotating::Instance();
         ++i)
      driver.Step();
  }

  engine::Engine engine;
  engine::HeadlessDriver driver{engine, kStep};
  Player* player = nullptr;
  GameController* controller = nullptr;
  int loads = 0;
  int wavesDone = 0;
  bool selected = false;
};

// Turning forever: the shape's rotation is what a waiting board runs.
void HoldRotation(Battle& battle) { battle.controller->FSM().TimeInState = 0; }

void BM_QuietFrame(benchmark::State& state) {
  Battle battle(7);
  battle.RunUntilRotating();
  for (Monster* m : battle.controller->MonsterManager()->GetMonsters()) m->Kill();
  battle.driver.Step(30);
  for (auto _ : state) {
    HoldRotation(battle);
    battle.driver.Step();
  }
  // Seconds per frame over the 16.7 ms of a frame at 60 per second (CPU time).
  state.counters["share_of_16_7ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudget,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuietFrame)->Unit(benchmark::kMicrosecond);

void BM_BusiestFrame(benchmark::State& state) {
  Battle battle(7);
  battle.RunUntilRotating();
  GameController& controller = *battle.controller;
  const MonsterConfig& row = *App::Instance().Configs().Monsters->GetConfig("mushroom");
  while (Cell* cell = controller.GetMonsterSpawnCell(0, GridCircle::LayerCount - 1))
    controller.SpawnMonster(0, cell, row, 0, nullptr, 0);
  battle.driver.Step(15);
  LootDropManager& drops = *controller.LootDropManager();
  for (int i = 0; i < 6; ++i)
    drops.DropReward(std::make_unique<RewardLife>(5, 1), LootDropManager::DefaultSpriteMax,
                     {static_cast<float>(i) * 0.5f - 1.5f, 1, 0});
  int frame = 0;
  for (auto _ : state) {
    HoldRotation(battle);
    // A burst of coins every half second keeps the fly-out busy.
    if (frame++ % 15 == 0) drops.DropLoot(nullptr, "lootCoin", 5, 5, {1, 2, 0}, [] {}, {});
    battle.driver.Step();
  }
  // Seconds per frame over the 16.7 ms of a frame at 60 per second (CPU time).
  state.counters["share_of_16_7ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudget,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["monsters"] = static_cast<double>(controller.GetAliveMonsterCount());
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeBattle(benchmark::State& state) {
  double simulated = 0;
  double wall = 0;
  int rounds = 0;
  double waves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>(11);
    const float start = engine::Time::time();
    const int loads = battle->loads;
    state.ResumeTiming();
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 30 * 60 * 30 && battle->loads == loads; ++i) battle->Frame();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.PauseTiming();
    simulated += engine::Time::time() - start;
    rounds += battle->loads > loads ? 1 : 0;
    waves += battle->wavesDone;
    battle.reset();
    state.ResumeTiming();
  }
  // Game time simulated over the time it took: CPU time (the benchmark's own) and wall time.
  state.counters["times_real_time_cpu"] =
      benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["times_real_time_wall"] = simulated / wall;
  state.counters["game_seconds"] = simulated / static_cast<double>(state.iterations());
  state.counters["battles_ended"] = rounds;
  state.counters["waves_completed"] = waves / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
