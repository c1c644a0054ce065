#pragma once

// What the SDL frame benchmarks share: the offscreen software window, an unpaced clock, and the
// reference frame R each of them states its figures against (sdl_bench's scene: 300 sprites in
// four folders and 100 labels with a colour tag and an inline sprite, a third of them outlined).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlOptions.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace bench {

inline void BuildReferenceScene() {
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

// Out of line so an instruction profiler can count the measured frames alone
// (valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] inline void MeasuredFrame(engine::SdlApp& app) { app.Frame(); }

// The offscreen driver and the software renderer, in the game's portrait window, without sound.
inline engine::SdlOptions Offscreen() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SdlOptions options;
  options.headless = true;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  return options;
}

inline void Unpaced(engine::Engine& engine) {
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
}

inline void Count(benchmark::State& state) {
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Opens the window, loads "Boot" and steps until the start-up has switched to "Game"; false
// (with the reason on state) when either fails.
inline bool BootIntoGame(engine::Engine& engine, engine::SdlApp& app, benchmark::State& state) {
  if (!app.Open()) {
    state.SkipWithError("no video driver: the SDL offscreen driver did not open");
    return false;
  }
  engine.LoadSceneNow("Boot");
  for (int i = 0; i < 3 && engine.activeSceneName() != "Game"; ++i) app.Frame();
  if (engine.activeSceneName() != "Game") {
    state.SkipWithError("the start-up did not reach the scene \"Game\"");
    return false;
  }
  return true;
}

// R: one frame of the reference scene.
inline void ReferenceFrame(benchmark::State& state) {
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

}  // namespace bench
