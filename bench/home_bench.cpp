// The home panel's build: loading the scene "Game" (the canvas with the home panel, its world
// carousel and loot bars, every page, the settings, the battle panel) up to its first frame in
// SDL's offscreen window (software renderer), measured against R, in the same run: one frame of
// the same scene standing still. The budget is five of those.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/SdlReferenceFrame.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "screens/GameScenes.h"
#include "screens/UIHomePanel.h"
#include "screens/templates/HomeTemplates.h"

namespace {

// Boots into "Game" and lets the home panel's opening and the carousel settle.
bool Boot(engine::Engine& engine, engine::SdlApp& app, benchmark::State& state) {
  if (!bench::BootIntoGame(engine, app, state)) return false;
  if (!engine::Object::FindObjectOfType<UIHomePanel>()) {
    state.SkipWithError("the start-up did not reach the home panel");
    return false;
  }
  bench::Unpaced(engine);
  for (int i = 0; i < 60; ++i) app.Frame();
  return true;
}

// R: the home panel's frame, nothing changing.
void BM_HomeFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  if (!Boot(engine, app, state)) return;
  for (auto _ : state) bench::MeasuredFrame(app);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

// The scene loaded anew (as every return from a battle loads it) and its first frame drawn.
void BM_LoadGameToFirstFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  if (!Boot(engine, app, state)) return;
  for (auto _ : state) {
    engine.LoadSceneNow("Game");
    bench::MeasuredFrame(app);
  }
}
BENCHMARK(BM_LoadGameToFirstFrame)->Unit(benchmark::kMillisecond);

// For the split: the same load with the bare canvas (no menu, no battle controller), so the
// difference is what the home template builds.
void BM_LoadBareGameToFirstFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  if (!Boot(engine, app, state)) return;
  HomeTemplates::SetBuildsMenu(false);
  for (auto _ : state) {
    engine.LoadSceneNow("Game");
    bench::MeasuredFrame(app);
  }
}
BENCHMARK(BM_LoadBareGameToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
