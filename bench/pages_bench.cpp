// Opening the weapons page: its creation (every box of the three columns and the slots, each
// applied with its weapon), then the first frame in SDL's offscreen window (software renderer).
// The reference, in the same run: a page of the same look built from the same parts with no
// game behind it (twelve boxes of twelve images and eight labels each, in the same columns),
// created and drawn the same way.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIMenuPage.h"
#include "screens/templates/PageParts.h"
#include "screens/templates/PageTemplates.h"
#include "screens/templates/TemplateParts.h"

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

// A box of plain parts: twelve images and eight labels, as many as a weapon box.
void PlainBox(Object& parent, Vec2 pos) {
  using namespace TemplateParts;
  engine::RectTransform* box = Rect(parent, "Box", {300, 400}, pos);
  Fill(*box, {0.98f, 0.95f, 0.9f, 1});
  Object& o = box->gameObject();
  for (int i = 0; i < 11; ++i)
    Picture(*Rect(o, "Image" + std::to_string(i), {60, 60},
                  {static_cast<float>(i % 4) * 70 - 105, static_cast<float>(i / 4) * 70 - 100}),
            "Weapons/weapon0" + std::to_string(1 + i % 9) + "/UI_w_weapon0" +
                std::to_string(1 + i % 9));
  for (int i = 0; i < 8; ++i)
    Text(*Rect(o, "Label" + std::to_string(i), {130, 40},
               {static_cast<float>(i % 2) * 140 - 70, static_cast<float>(i / 2) * 45 + 20}),
         "Lv. " + std::to_string(i), 36);
}

Object* BuildPlainPage(Object& canvas) {
  Object* root = Object::Create("PlainPage", &canvas);
  engine::RectTransform::Of(*root);
  Object& c = PageParts::PageFrame(*root, "WEAPONS");
  const float xs[] = {-340, 0, 340};
  for (float x : xs) PlainBox(c, {x, 530});
  for (float x : xs) {
    engine::RectTransform* content = PageParts::Column(c, "Column", {320, 1200}, {x, -330}, 24);
    for (int i = 0; i < 3; ++i) PlainBox(content->gameObject(), {});
  }
  return root;
}

Object* BuildWeaponsPage(Object& canvas) {
  return engine::Resources::Instantiate(PageTemplates::kWeaponsPanel, &canvas);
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

void BM_OpenPlainPageOfTwelveBoxes(benchmark::State& state) { BM_OpenPage<BuildPlainPage>(state); }
BENCHMARK(BM_OpenPlainPageOfTwelveBoxes)->Unit(benchmark::kMillisecond);

void BM_OpenWeaponsPage(benchmark::State& state) { BM_OpenPage<BuildWeaponsPage>(state); }
BENCHMARK(BM_OpenWeaponsPage)->Unit(benchmark::kMillisecond);

}  // namespace
