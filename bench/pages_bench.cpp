// Opening the weapons page: its creation (every box of the three columns and the slots, each
// applied with its weapon), then the first frame in SDL's offscreen window (software renderer).
// The reference R, in the same run: one frame of the open page, nothing changing; the budget is
// two of those (the creation may cost one more frame). Beside them, for scale, one frame of
// sdl_bench's scene (300 sprites and 100 rich labels, built here the same way).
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
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/templates/PageTemplates.h"

namespace {

using engine::Object;
using engine::Vec2;

engine::SdlOptions Offscreen() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SdlOptions options;
  options.headless = true;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  return options;
}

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

void BM_ReferenceFrame300Sprites100Labels(benchmark::State& state) {
  engine::Engine engine;
  engine.RegisterScene("Bench", BuildReferenceScene);
  engine::SdlApp app(engine, Offscreen());
  if (!app.Open()) {
    state.SkipWithError("no video driver: the SDL offscreen driver did not open");
    return;
  }
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
  engine.LoadSceneNow("Bench");
  app.Frame();  // the first frame makes every texture and glyph
  for (auto _ : state) MeasuredFrame(app);
}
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
  engine::SdlApp app(engine, Offscreen());
  if (!app.Open()) {
    state.SkipWithError("no video driver: the SDL offscreen driver did not open");
    return;
  }
  engine.LoadSceneNow("Boot");
  for (int i = 0; i < 3 && engine.activeSceneName() != "Game"; ++i) app.Frame();
  auto* canvas = Object::FindObjectOfType<UIAppCanvas>();
  if (!canvas) {
    state.SkipWithError("the start-up did not reach the scene \"Game\"");
    return;
  }
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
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
  engine::SdlApp app(engine, Offscreen());
  if (!app.Open()) {
    state.SkipWithError("no video driver: the SDL offscreen driver did not open");
    return;
  }
  engine.LoadSceneNow("Boot");
  for (int i = 0; i < 3 && engine.activeSceneName() != "Game"; ++i) app.Frame();
  auto* canvas = Object::FindObjectOfType<UIAppCanvas>();
  if (!canvas) {
    state.SkipWithError("the start-up did not reach the scene \"Game\"");
    return;
  }
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
  BuildWeaponsPage(canvas->gameObject());
  app.Frame();
  for (auto _ : state) MeasuredFrame(app);
}
BENCHMARK(BM_WeaponsPageFrame)->Unit(benchmark::kMillisecond);

void BM_OpenWeaponsPage(benchmark::State& state) { BM_OpenPage<BuildWeaponsPage>(state); }
BENCHMARK(BM_OpenWeaponsPage)->Unit(benchmark::kMillisecond);

}  // namespace
