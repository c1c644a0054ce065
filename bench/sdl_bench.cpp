// Frame cost of the window back end with the software renderer: 300 sprites and 100 rich labels
// drawn into SDL's offscreen window (no display needed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

void BuildScene() {
  using namespace engine;
  Object* cam = Object::Create("Main Camera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);
  const char* folders[] = {"Characters/monster", "Weapons/blade", "UI/icon", "GameFX/spark"};
  for (int i = 0; i < 300; ++i) {
    Object* o = Object::Create("Sprite");
    o->SetLocalPosition({static_cast<float>(i % 20) * 0.5f - 5, static_cast<float>(i / 20) * 1.2f - 9, 0});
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
    rt->SetAnchoredPosition({static_cast<float>(i % 2) * 520 - 260, static_cast<float>(i / 2) * 36 - 900});
    auto* label = rt->gameObject().AddComponent<Label>();
    label->SetText("Score <color=#ffd54a>" + std::to_string(1000 + i * 37) + "</color> <sprite=3>");
    label->SetFontSize(30);
    if (i % 3 == 0) label->SetFontMaterial("Bench - Outline");
  }
}

void BM_SdlSoftwareFrame300Sprites100Labels(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Engine engine;
  engine.RegisterScene("Bench", BuildScene);
  engine::SdlOptions options;
  options.headless = true;  // offscreen driver and the software renderer
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  engine::SdlApp app(engine, options);
  if (!app.Open()) {
    state.SkipWithError("no video driver: the SDL offscreen driver did not open");
    return;
  }
  // Unpaced: the loop must not sleep between measured frames.
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
  engine.LoadSceneNow("Bench");
  app.Frame();  // the first frame makes every texture and glyph
  for (auto _ : state) app.Frame();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SdlSoftwareFrame300Sprites100Labels)->Unit(benchmark::kMillisecond);

}  // namespace
