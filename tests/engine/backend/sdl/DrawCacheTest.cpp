// The software renderer keeps work from earlier frames: each label's glyph placement and a
// rendered copy of every textured quad drawn the same in two frames. A change to a label or a
// sprite after that must draw exactly what a fresh start with the change draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

struct Scene {
  Label* label = nullptr;
  SpriteRenderer* sprite = nullptr;
};
using Change = std::function<void(Scene&)>;

Scene Build() {
  Scene scene;
  Object* cam = Object::Create("Main Camera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);
  Object* o = Object::Create("Sprite");
  o->SetLocalPosition({-2.3f, 3.1f, 0});
  o->SetLocalRotation(33);
  scene.sprite = o->AddComponent<SpriteRenderer>();
  scene.sprite->SetSprite("Characters/monster3");
  scene.sprite->SetSize({3, 3});

  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform::Of(*canvas);
  auto* rt = RectTransform::Create("Label", canvas);
  rt->SetSizeDelta({900, 200});
  rt->SetAnchoredPosition({0, -300});
  scene.label = rt->gameObject().AddComponent<Label>();
  scene.label->SetText("Gold <color=#ffd54a>111</color> <sprite=2>");
  scene.label->SetFontSize(88);  // 22 pixels at this window's scale: glyphs copied at their size
  scene.label->SetAlignment(TextAnchor::MiddleCenter);
  return scene;
}

constexpr int kFrames = 5;  // drawn once, then kept from the second frame on

// Runs kFrames frames of the scene and returns the last one's pixels. `before` is applied before
// the first frame, `after` once the second frame has been drawn (everything is kept by then).
std::optional<RgbaImage> Shoot(const std::string& path, const Change& before, const Change& after) {
  Engine engine;
  Scene scene;
  engine.RegisterScene("Cache", [&] {
    scene = Build();
    if (before) before(scene);
  });
  SdlOptions options;
  options.headless = true;
  options.windowWidth = 270;
  options.windowHeight = 480;
  options.audio = false;
  options.frames = kFrames;
  options.screenshotPath = path;
  SdlApp app(engine, options);
  if (!app.Open()) return std::nullopt;
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
  engine.LoadSceneNow("Cache");
  for (int i = 0; i < kFrames; ++i) {
    if (i == 2 && after) after(scene);
    app.Frame();
  }
  return LoadImageFile(path);
}

struct Difference {
  int pixels = 0;
  int firstX = -1, firstY = -1;
};
Difference Compare(const RgbaImage& a, const RgbaImage& b) {
  Difference d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!(a.At(x, y) == b.At(x, y)) && d.pixels++ == 0) {
        d.firstX = x;
        d.firstY = y;
      }
  return d;
}

TEST(SdlDrawCache, AChangeAfterTheFirstFramesDrawsWhatAFreshStartWithItDraws) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"label text",
       [](Scene& s) { s.label->SetText("Gold <color=#ffd54a>777</color> <sprite=2>"); }},
      {"label font size", [](Scene& s) { s.label->SetFontSize(90); }},
      {"label colour",
       [](Scene& s) {
         s.label->SetColor({0.2f, 0.9f, 0.4f, 1});
       }},
      {"run colour",
       [](Scene& s) { s.label->SetText("Gold <color=#40c0ff>111</color> <sprite=2>"); }},
      {"label alpha",
       [](Scene& s) {
         s.label->SetColor({1, 1, 1, 0.5f});
       }},
      {"label outline", [](Scene& s) { s.label->SetFontMaterial("Cache - Outline"); }},
      {"label rect",
       [](Scene& s) {
         s.label->GetComponent<RectTransform>()->SetSizeDelta({500, 200});
       }},
      {"label sprite atlas", [](Scene& s) { s.label->SetSpriteAtlas("UI/gem"); }},
      {"sprite colour",
       [](Scene& s) {
         s.sprite->SetColor({1, 0.3f, 0.3f, 0.6f});
       }},
      {"sprite picture", [](Scene& s) { s.sprite->SetSprite("Weapons/blade7"); }},
      {"sprite rotation", [](Scene& s) { s.sprite->gameObject().SetLocalRotation(34); }},
      {"sprite flip", [](Scene& s) { s.sprite->SetFlipX(true); }},
  };
  testing_support::TempFolder folder;
  const auto unchanged = Shoot((folder.path() / "unchanged.png").string(), nullptr, nullptr);
  ASSERT_TRUE(unchanged) << "no offscreen video driver";
  for (const auto& c : cases) {
    const auto late = Shoot((folder.path() / "late.png").string(), nullptr, c.change);
    const auto fresh = Shoot((folder.path() / "fresh.png").string(), c.change, nullptr);
    ASSERT_TRUE(late && fresh) << c.what;
    const Difference visible = Compare(*unchanged, *fresh);
    EXPECT_GT(visible.pixels, 0) << c.what
                                 << ": the change shows no pixel, so it cannot be checked";
    const Difference stale = Compare(*late, *fresh);
    EXPECT_EQ(stale.pixels, 0) << c.what << ": " << stale.pixels
                               << " pixels differ from a fresh start, the first at ("
                               << stale.firstX << ", " << stale.firstY << ")";
  }
}

// Only what is drawn the same in two frames in a row is kept: sprites that turn on every frame
// leave nothing behind however long they turn, a still one is kept once.
TEST(SdlDrawCache, SpritesTurningOnEveryFrameLeaveNoCopiesBehind) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Engine engine;
  std::vector<Object*> turning;
  engine.RegisterScene("Turning", [&] {
    Object* cam = Object::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);
    for (int i = 0; i < 20; ++i) {
      Object* o = Object::Create("Sprite");
      o->SetLocalPosition({static_cast<float>(i % 5) * 1.5f - 3, static_cast<float>(i / 5) - 2, 0});
      o->SetLocalRotation(10);
      o->AddComponent<SpriteRenderer>()->SetSprite("Characters/turner" + std::to_string(i));
      turning.push_back(o);
    }
  });
  SdlOptions options;
  options.headless = true;
  options.windowWidth = 270;
  options.windowHeight = 480;
  options.audio = false;
  SdlApp app(engine, options);
  ASSERT_TRUE(app.Open()) << "no offscreen video driver";
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
  engine.LoadSceneNow("Turning");
  for (int frame = 1; frame <= 60; ++frame) {
    for (Object* o : turning) o->SetLocalRotation(10 + 3.0f * static_cast<float>(frame));
    app.Frame();
    ASSERT_EQ(app.drawStats().keptCopies, 0u) << "frame " << frame;
  }
  // Standing still from now on: from the second still frame each is kept, once.
  for (int frame = 0; frame < 5; ++frame) app.Frame();
  EXPECT_EQ(app.drawStats().keptCopies, turning.size());
}

}  // namespace
}  // namespace engine
