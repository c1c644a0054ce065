// Frame cost of a battle's screens in their keyed intro in the window back end (SDL's offscreen
// window, software renderer): the battle panel with the hero figure, the waves bar, the pause
// button and the intro with a spent key flying to the chest and the level texts sliding, over the
// world. Measured beside the reference frame of sdl_bench (300 sprites and 100 rich labels,
// built here the same way) in the same run; the figure to read is the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterEvents.h"
#include "battle/GameState.h"
#include "battle/Hero.h"
#include "bench/SdlReferenceFrame.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/App.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "progression/GameEvents.h"
#include "progression/GameStats.h"
#include "progression/HeroData.h"
#include "progression/LevelData.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerWeaponManager.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIGameHUD.h"
#include "screens/UIGameIntroPanel.h"
#include "screens/templates/BattlePanelTemplates.h"

namespace {

void BM_SdlSoftwareFrame300Sprites100Labels(benchmark::State& state) {
  bench::ReferenceFrame(state);
}
BENCHMARK(BM_SdlSoftwareFrame300Sprites100Labels)->Unit(benchmark::kMillisecond);

// The battle's objects the HUD is bound to.
struct Battle {
  std::unique_ptr<HeroData> heroData;
  CharacterEvents characterEvents;
  GameEvents gameEvents;
  std::unique_ptr<GameStats> stats;
  std::unique_ptr<LevelData> level;
  GameState* state = nullptr;
  Hero* hero = nullptr;
};

void BM_SdlSoftwareFrameBattleInItsKeyedIntro(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  if (!bench::BootIntoGame(engine, app, state)) return;
  Player& player = *App::Instance().Player();
  engine::Object& canvas = engine::Object::FindObjectOfType<UIAppCanvas>()->gameObject();
  engine::Object* panel = canvas.FindChild(BattlePanelTemplates::kBattlePanelName);
  panel->SetActive(true);
  UIGameHUD* hud = panel->GetComponentInChildren<UIGameHUD>(true);

  auto battle = std::make_unique<Battle>();
  battle->heroData = player.HeroManager().GetCurrentHeroData();
  battle->hero =
      Hero::Create(*battle->heroData, player.WeaponManager().Events(), battle->characterEvents);
  const AdventureLevelConfig& row = *AdventureLevelConfigs::Instance().GetConfig("w00L05");
  battle->level = LevelData::CreateCustomLevel(row, player.LevelManager().GetWorldData(row.WorldId),
                                               "w00L05", 5);
  engine::Object* controller = engine::Object::Create("GameController");
  battle->state = controller->AddComponent<GameState>();
  battle->state->Init(battle->hero, battle->level.get());
  battle->state->UnlockChest();
  battle->stats = std::make_unique<GameStats>(battle->gameEvents);
  hud->Init(battle->hero, &battle->gameEvents, &battle->characterEvents, battle->stats.get(),
            battle->state, battle->level.get());

  // Into the intro's key flight and texts: 0.25 s of the top parts, then the key.
  UIGameIntroPanel* intro = hud->introPanel();
  hud->PrepareTransition();
  intro->StartAnim(true);
  for (int i = 0; i < 40; ++i) app.Frame();
  bench::Unpaced(engine);
  app.Frame();
  for (auto _ : state) {
    if (intro->IsAnimOver()) {
      state.PauseTiming();
      hud->PrepareTransition();
      intro->StartAnim(true);
      state.ResumeTiming();
    }
    bench::MeasuredFrame(app);
  }
  bench::Count(state);
}
BENCHMARK(BM_SdlSoftwareFrameBattleInItsKeyedIntro)->Unit(benchmark::kMillisecond);

}  // namespace
