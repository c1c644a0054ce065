// Frame cost of the world carousel while it swipes, in the window back end (SDL's offscreen
// window, software renderer): the three world pages with their skins and effects, the display
// hero on the current page, the content moving every frame. Measured beside the reference frame
// of sdl_bench (300 sprites and 100 rich labels, built here the same way) in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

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

// sdl_bench's scene: 300 sprites in four folders and 100 labels with a colour tag and an inline
// sprite, a third of them outlined.
void BuildReferenceScene() {
  using namespace engine;
  Object* cam = Object::Create("Main Camera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);
  const char* folders[] = {"Characters/monster", "Weapons/blade", "UI/icon", "GameFX/spark"};
  for (int i = 0; i < 300; ++i) {
    Object* o = Object::Create("Sprite");
    o->SetLocalPosition(
        {static_cast<float>(i % 20) * 0.5f - 5, static_cast<float>(i / 20) * 1.2f - 9, 0});
    o->SetLocalRotation(static_cast<float>(i * 7 % 360));
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(std::string(folders[i % 4]) + std::to_string(i % 25));
    s->SetSortingOrder(i % 5);
    s->SetFlipX(i % 2 == 0);
  }
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform::Of(*canvas);
  for (int i = 0; i < 100; ++i) {
    auto* rt = RectTransform::Create("Label", canvas);
    rt->SetSizeDelta({500, 60});
    rt->SetAnchoredPosition(
        {static_cast<float>(i % 2) * 520 - 260, static_cast<float>(i / 2) * 36 - 900});
    auto* label = rt->gameObject().AddComponent<Label>();
    label->SetText("Score <color=#ffd54a>" + std::to_string(1000 + i * 37) + "</color> <sprite=3>");
    label->SetFontSize(30);
    if (i % 3 == 0) label->SetFontMaterial("Bench - Outline");
  }
}

[[gnu::noinline]] void MeasuredFrame(engine::SdlApp& app) { app.Frame(); }

engine::SdlOptions Offscreen() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SdlOptions options;
  options.headless = true;  // offscreen driver and the software renderer
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  return options;
}

void Unpaced(engine::Engine& engine) {
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
}

void Count(benchmark::State& state) {
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SdlSoftwareFrame300Sprites100Labels(benchmark::State& state) {
  engine::Engine engine;
  engine.RegisterScene("Bench", BuildReferenceScene);
  engine::SdlApp app(engine, Offscreen());
  if (!app.Open()) {
    state.SkipWithError("no video driver: the SDL offscreen driver did not open");
    return;
  }
  Unpaced(engine);
  engine.LoadSceneNow("Bench");
  app.Frame();  // the first frame makes every texture and glyph
  for (auto _ : state) MeasuredFrame(app);
  Count(state);
}
BENCHMARK(BM_SdlSoftwareFrame300Sprites100Labels)->Unit(benchmark::kMillisecond);

// The game booted into "Game" with the carousel built, its three pages and the hero; null (with
// the reason on state) when not.
engine::PageView* OpenCarousel(benchmark::State& state, engine::Engine& engine,
                               engine::SdlApp& app) {
  if (!app.Open()) {
    state.SkipWithError("no video driver: the SDL offscreen driver did not open");
    return nullptr;
  }
  // The bare game canvas: the carousel alone, without the home panel around it.
  HomeTemplates::SetBuildsMenu(false);
  engine.LoadSceneNow("Boot");
  for (int i = 0; i < 3 && engine.activeSceneName() != "Game"; ++i) app.Frame();
  if (engine.activeSceneName() != "Game") {
    state.SkipWithError("the start-up did not reach the scene \"Game\"");
    return nullptr;
  }
  engine::Object& canvas = engine::Object::FindObjectOfType<UIAppCanvas>()->gameObject();
  engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kWorldSelector, &canvas);
  auto* selector = o->GetComponent<UIWorldSelector>();
  for (int i = 0; i < 5; ++i) app.Frame();
  engine::PageView* view = selector->selector();
  if (!view || view->pageCount() != 3 || !selector->hero()) {
    state.SkipWithError("the carousel did not build its three pages and the hero");
    return nullptr;
  }
  Unpaced(engine);
  app.Frame();
  return view;
}

void BM_SdlSoftwareFrameWorldCarouselSwiping(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, Offscreen());
  engine::PageView* view = OpenCarousel(state, engine, app);
  if (!view) return;
  // Back and forth over the three pages: every measured frame moves the content.
  int step = 1;
  for (auto _ : state) {
    if (!view->isMoving()) {
      if (view->currentPage() + step < 0 || view->currentPage() + step > 2) step = -step;
      view->GoToPage(view->currentPage() + step);
    }
    MeasuredFrame(app);
  }
  Count(state);
}
BENCHMARK(BM_SdlSoftwareFrameWorldCarouselSwiping)->Unit(benchmark::kMillisecond);

// The same carousel standing on its first page, for the share of the swipe's cost.
void BM_SdlSoftwareFrameWorldCarouselStanding(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, Offscreen());
  if (!OpenCarousel(state, engine, app)) return;
  for (auto _ : state) MeasuredFrame(app);
  Count(state);
}
BENCHMARK(BM_SdlSoftwareFrameWorldCarouselStanding)->Unit(benchmark::kMillisecond);

}  // namespace
