// Opening the weapons page: its creation (every box of the three columns and the slots, each
// applied with its weapon), then the first frame in SDL's offscreen window (software renderer).
// The reference R, in the same run: one frame of the open page, nothing changing; the budget is
// two of those (the creation may cost one more frame). Beside them, for scale, one frame of
// sdl_bench's scene (300 sprites and 100 rich labels, built here the same way).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/SdlReferenceFrame.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/templates/PageTemplates.h"

namespace {

using engine::Object;
using engine::Vec2;

void BM_ReferenceFrame300Sprites100Labels(benchmark::State& state) { bench::ReferenceFrame(state); }
BENCHMARK(BM_ReferenceFrame300Sprites100Labels)->Unit(benchmark::kMillisecond);

// The page as it stands once slid in: its content in place, so the frame draws all of it.
Object* BuildWeaponsPage(Object& canvas) {
  Object* page = engine::Resources::Instantiate(PageTemplates::kWeaponsPanel, &canvas);
  if (Object* content = page ? page->FindChild("MainContainer") : nullptr)
    engine::RectTransform::Of(*content)->SetAnchoredPosition({0, 0});
  return page;
}

template <Object* (*Build)(Object&)>
void BM_OpenPage(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  if (!bench::BootIntoGame(engine, app, state)) return;
  auto* canvas = Object::FindObjectOfType<UIAppCanvas>();
  bench::Unpaced(engine);
  for (auto _ : state) {
    Object* page = Build(canvas->gameObject());
    app.Frame();
    state.PauseTiming();
    Object::DestroyImmediate(page);
    app.Frame();
    state.ResumeTiming();
  }
}

// R: the open page's frame.
void BM_WeaponsPageFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  if (!bench::BootIntoGame(engine, app, state)) return;
  auto* canvas = Object::FindObjectOfType<UIAppCanvas>();
  bench::Unpaced(engine);
  BuildWeaponsPage(canvas->gameObject());
  app.Frame();
  for (auto _ : state) bench::MeasuredFrame(app);
}
BENCHMARK(BM_WeaponsPageFrame)->Unit(benchmark::kMillisecond);

void BM_OpenWeaponsPage(benchmark::State& state) { BM_OpenPage<BuildWeaponsPage>(state); }
BENCHMARK(BM_OpenWeaponsPage)->Unit(benchmark::kMillisecond);

}  // namespace
