// Large see-through fills on the software renderer, in the window under X and in SDL's offscreen
// window: each pixel is the fill's colour blended over what was drawn before it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WindowShot.h"

namespace engine {
namespace {

class TranslucentFillScreenshot : public WindowTest {};

const Color kUnder{0.9f, 0.5f, 0.2f, 1};
const Color kMask{0, 0, 0, 0.85f};
const Color kTint{0.2f, 0.8f, 0.4f, 0.5f};

Image* Fill(Object& canvas, const char* name, Vec2 design, Vec2 size, Color color) {
  auto* rt = RectTransform::Create(name, &canvas);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(design - Vec2{540, 960});
  auto* image = rt->gameObject().AddComponent<Image>();
  image->SetColor(color);
  return image;
}

void BuildScene() {
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform::Of(*canvas);
  Fill(*canvas, "Under", {540, 960}, {1080, 1920}, kUnder);
  Fill(*canvas, "Mask", {540, 960}, {1080, 1920}, kMask);
  // A second see-through fill over the upper half only, over the mask.
  Fill(*canvas, "Tint", {540, 1440}, {1080, 960}, kTint);
}

// c x a + d x (1 - a) per channel, in bytes.
Color Over(Color c, Color d) {
  return {c.r * c.a + d.r * (1 - c.a), c.g * c.a + d.g * (1 - c.a), c.b * c.a + d.b * (1 - c.a), 1};
}

void ExpectColor(RgbaImage::Pixel got, Color want, const std::string& what) {
  auto near = [](uint8_t g, float w) {
    return std::abs(static_cast<int>(g) - static_cast<int>(std::lround(w * 255))) <= 2;
  };
  EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
      << what << ": got " << Describe(got) << ", want (" << std::lround(want.r * 255) << ", "
      << std::lround(want.g * 255) << ", " << std::lround(want.b * 255) << ")";
}

TEST_F(TranslucentFillScreenshot, BlendsOverWhatIsUnderInBothWindows) {
  for (const bool offscreen : {false, true}) {
    SCOPED_TRACE(offscreen ? "offscreen" : "window");
    Engine engine;
    engine.RegisterScene("Scene", BuildScene);
    SdlOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.audio = false;
    options.frames = 2;
    options.headless = offscreen;
    WindowShooter shooter(engine, options, offscreen ? "fill_offscreen" : "fill_window");
    ASSERT_TRUE(shooter.Open()) << shooter.error();
    engine.LoadSceneNow("Scene");
    const std::optional<WindowShot> shot = shooter.Finish();
    ASSERT_TRUE(shot) << shooter.error();
    const Color masked = Over(kMask, kUnder);
    ExpectColor(shot->At({300, 400}), masked, "the mask over the page");
    ExpectColor(shot->At({300, 1500}), Over(kTint, masked), "the tint over the mask");
    ExpectColor(shot->At({1075, 5}), masked, "the mask's far corner");
  }
}

}  // namespace
}  // namespace engine
