// Frame cost of the window back end with the software renderer: 300 sprites and 100 rich labels
// drawn into SDL's offscreen window (no display needed).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/SdlTextures.h"
#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

std::vector<engine::Object*> g_sprites;

void BuildScene(bool sprites, bool labels) {
  using namespace engine;
  g_sprites.clear();
  Object* cam = Object::Create("Main Camera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);
  const char* folders[] = {"Characters/monster", "Weapons/blade", "UI/icon", "GameFX/spark"};
  for (int i = 0; i < (sprites ? 300 : 0); ++i) {
    Object* o = Object::Create("Sprite");
    o->SetLocalPosition(
        {static_cast<float>(i % 20) * 0.5f - 5, static_cast<float>(i / 20) * 1.2f - 9, 0});
    o->SetLocalRotation(static_cast<float>(i * 7 % 360));
    g_sprites.push_back(o);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(std::string(folders[i % 4]) + std::to_string(i % 25));
    s->SetSortingOrder(i % 5);
    s->SetFlipX(i % 2 == 0);
  }
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform::Of(*canvas);
  for (int i = 0; i < (labels ? 100 : 0); ++i) {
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
[[gnu::noinline]] void MeasuredFrame(engine::SdlApp& app) { app.Frame(); }

void RunFrames(benchmark::State& state, bool sprites, bool labels, bool turning = false) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Engine engine;
  engine.RegisterScene("Bench", [=] { BuildScene(sprites, labels); });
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
  float turn = 0;
  for (auto _ : state) {
    // Sprites that turn on every frame: nothing drawn before can be reused.
    if (turning) {
      turn += 1.5f;
      for (size_t i = 0; i < g_sprites.size(); ++i)
        g_sprites[i]->SetLocalRotation(static_cast<float>(i * 7 % 360) + turn);
    }
    MeasuredFrame(app);
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SdlSoftwareFrame300Sprites100Labels(benchmark::State& state) {
  RunFrames(state, true, true);
}
BENCHMARK(BM_SdlSoftwareFrame300Sprites100Labels)->Unit(benchmark::kMillisecond);
// The two halves alone, to tell where a change in the whole frame comes from.
void BM_SdlSoftwareFrame300Sprites(benchmark::State& state) { RunFrames(state, true, false); }
BENCHMARK(BM_SdlSoftwareFrame300Sprites)->Unit(benchmark::kMillisecond);
void BM_SdlSoftwareFrame100Labels(benchmark::State& state) { RunFrames(state, false, true); }
BENCHMARK(BM_SdlSoftwareFrame100Labels)->Unit(benchmark::kMillisecond);
void BM_SdlSoftwareFrame300TurningSprites100Labels(benchmark::State& state) {
  RunFrames(state, true, true, true);
}
BENCHMARK(BM_SdlSoftwareFrame300TurningSprites100Labels)->Unit(benchmark::kMillisecond);

// Making the scene's 100 placeholder pictures (shape, rim and glyph), as the first frame does.
void BM_GeneratePlaceholders100(benchmark::State& state) {
  engine::SdlFonts fonts;
  if (!fonts.Open()) {
    state.SkipWithError("no font");
    return;
  }
  const char* folders[] = {"Characters/monster", "Weapons/blade", "UI/icon", "GameFX/spark"};
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      const std::string path = std::string(folders[i % 4]) + std::to_string(i / 4);
      SDL_Surface* s =
          engine::SdlTextures::Generate(engine::SpriteCatalogue::Describe(path), &fonts);
      benchmark::DoNotOptimize(s);
      SDL_FreeSurface(s);
    }
  }
}
BENCHMARK(BM_GeneratePlaceholders100)->Unit(benchmark::kMillisecond);

}  // namespace
