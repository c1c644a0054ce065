#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/GameStateMachine.h"
#include "battle/GameStateMessage.h"
#include "battle/GameStates.h"
#include "battle/Hero.h"
#include "battle/IGameState.h"
#include "battle/MonsterManager.h"
#include "battle/PlainBattleContinuePopup.h"
#include "battle/PlainBattleEndPanel.h"
#include "battle/PlainBattleFloatingTexts.h"
#include "battle/PlainBattleHud.h"
#include "battle/PlainBattleIntroPanel.h"
#include "battle/PlainBattleMusic.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Composition.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/RecordingAnalytics.h"
#include "foundation/App.h"
#include "foundation/FoundationRegistration.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "progression/GameEvents.h"
#include "progression/LevelData.h"
#include "progression/Player.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/ProgressionRegistration.h"
#include "progression/WorldData.h"
#include "shell/account/UserLoginObj.h"

// The App built as the start-up builds it, up to the battle (the screens' steps do nothing),
// over a new profile; a scene "Game" holding one GameController, as the menu canvas makes it;
// analytics recorded; an engine stepped at a fixed 1/30 s. Seeded random source.
class BattleHarness {
 public:
  static constexpr double Step = 1.0 / 30.0;

  explicit BattleHarness(uint64_t seed = Seed) {
    engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(
        std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours(8)));
    auto recorder = std::make_unique<engine::RecordingAnalytics>();
    analytics = recorder.get();
    engine::AnalyticsService::SetCurrent(std::move(recorder));
    engine::Random::InitState(seed);
    engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
    RegisterFoundation(engine);
    RegisterProgression(engine);
    RegisterBattle(engine);
    engine::Composition& steps = engine.Service<engine::Composition>();
    for (const char* step : {"MenuEvents", "GameMusicManager", "CommonFXManager"})
      steps.Register(step, [] {});
    engine.RegisterScene("Game", [this] {
      ++gameSceneLoads;
      engine::Object::Create("GameController")->AddComponent<GameController>();
    });
    player = App::Instance().Player();
    engine.LoadSceneNow("Game");
    // App's first frame (the analytics set-up), then the shell's quiet re-login, which without
    // stored credentials takes the new profile's rubies to 0: the 100 come back as a shop's.
    driver.Step(2);
    player->LootManager().Add("lootRuby",
                              StartRubies - player->LootManager().GetLoot("lootRuby").Amount(),
                              CurrencyReason::shop);
    // What the start-up reported, then a clean record for the test.
    setupEvents = analytics->names();
    analytics->Clear();
  }

  // The scene's controller, created as the menu canvas does.
  GameController* Controller() {
    GameController* controller = engine::Object::FindObjectOfType<GameController>();
    if (controller) controller->Create();
    return controller;
  }

  // A wave-based level of the row's first wave, waveCount copies (2 to 5).
  std::unique_ptr<LevelData> Level(const char* rowId = "w00L00", int levelIndex = 2) {
    const AdventureLevelConfig& row = *AdventureLevelConfigs::Instance().GetConfig(rowId);
    return LevelData::CreateCustomLevel(row, player->LevelManager().GetWorldData(row.WorldId),
                                        rowId, levelIndex);
  }

  // Create, SetLevel, SetReadyToStart and StartGame, as the home page does.
  GameController& Start(std::unique_ptr<LevelData> level, bool withKey = false) {
    GameController* controller = Controller();
    EXPECT_NE(controller, nullptr);
    if (withKey) controller->State().UnlockChest();
    controller->SetLevel(std::move(level));
    controller->SetReadyToStart();
    controller->StartGame();
    return *controller;
  }

  static const char* StateName(GameController& controller) {
    IGameState* state = controller.FSM().CurrentState();
    return state ? state->Name() : "";
  }

  // Steps until the controller's state is that one; false after maxFrames.
  bool RunUntilState(GameController& controller, const IGameState& state, int maxFrames = 3000) {
    return driver.RunUntil([&] { return controller.FSM().CurrentState() == &state; }, maxFrames);
  }

  void Send(GameController& controller, const GameStateMessage& message) {
    controller.Events().OnGameStateMessage(message);
  }

  static PlainBattleHud& Hud() { return static_cast<PlainBattleHud&>(BattleHud::Current()); }
  static PlainBattleFloatingTexts& Texts() {
    return static_cast<PlainBattleFloatingTexts&>(BattleFloatingTexts::Current());
  }
  static PlainBattleContinuePopup& Popup() {
    return static_cast<PlainBattleContinuePopup&>(BattleContinuePopup::Current());
  }
  static PlainBattleEndPanel& EndPanel() {
    return static_cast<PlainBattleEndPanel&>(BattleEndPanel::Current());
  }
  static PlainBattleMusic& Music() {
    return static_cast<PlainBattleMusic&>(BattleMusic::Current());
  }
  static PlainBattleIntroPanel& Intro() {
    return static_cast<PlainBattleIntroPanel&>(BattleIntroPanel::Current());
  }

  static constexpr uint64_t Seed = 20240301;
  static constexpr int StartRubies = 100;
  engine::Engine engine;
  engine::HeadlessDriver driver{engine, Step};
  engine::ScopedLogCapture log;
  engine::RecordingAnalytics* analytics = nullptr;
  Player* player = nullptr;
  int gameSceneLoads = 0;
  std::vector<std::string> setupEvents;
};

class BattleControllerFixture : public ::testing::Test, public BattleHarness {};
