// Frame cost of the world carousel while it swipes, in the window back end (SDL's offscreen
// window, software renderer): the three world pages with their skins and effects, the display
// hero on the current page, the content moving every frame. Measured beside the reference frame
// of sdl_bench (300 sprites and 100 rich labels, built here the same way) in the same run.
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
#include "engine/ui/ScrollRect.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIWorldSelector.h"
#include "screens/templates/HomeTemplates.h"
#include "screens/templates/MenuTemplates.h"

namespace {

void BM_SdlSoftwareFrame300Sprites100Labels(benchmark::State& state) {
  bench::ReferenceFrame(state);
}
BENCHMARK(BM_SdlSoftwareFrame300Sprites100Labels)->Unit(benchmark::kMillisecond);

// The game booted into "Game" with the carousel built, its three pages and the hero; null (with
// the reason on state) when not.
engine::PageView* OpenCarousel(benchmark::State& state, engine::Engine& engine,
                               engine::SdlApp& app) {
  // The bare game canvas: the carousel alone, without the home panel around it.
  HomeTemplates::SetBuildsMenu(false);
  if (!bench::BootIntoGame(engine, app, state)) return nullptr;
  engine::Object& canvas = engine::Object::FindObjectOfType<UIAppCanvas>()->gameObject();
  engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kWorldSelector, &canvas);
  auto* selector = o->GetComponent<UIWorldSelector>();
  for (int i = 0; i < 5; ++i) app.Frame();
  engine::PageView* view = selector->selector();
  if (!view || view->pageCount() != 3 || !selector->hero()) {
    state.SkipWithError("the carousel did not build its three pages and the hero");
    return nullptr;
  }
  bench::Unpaced(engine);
  app.Frame();
  return view;
}

void BM_SdlSoftwareFrameWorldCarouselSwiping(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  engine::PageView* view = OpenCarousel(state, engine, app);
  if (!view) return;
  // Back and forth over the three pages: every measured frame moves the content.
  int step = 1;
  for (auto _ : state) {
    if (!view->isMoving()) {
      if (view->currentPage() + step < 0 || view->currentPage() + step > 2) step = -step;
      view->GoToPage(view->currentPage() + step);
    }
    bench::MeasuredFrame(app);
  }
  bench::Count(state);
}
BENCHMARK(BM_SdlSoftwareFrameWorldCarouselSwiping)->Unit(benchmark::kMillisecond);

// The same carousel standing on its first page, for the share of the swipe's cost.
void BM_SdlSoftwareFrameWorldCarouselStanding(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  if (!OpenCarousel(state, engine, app)) return;
  for (auto _ : state) bench::MeasuredFrame(app);
  bench::Count(state);
}
BENCHMARK(BM_SdlSoftwareFrameWorldCarouselStanding)->Unit(benchmark::kMillisecond);

}  // namespace
