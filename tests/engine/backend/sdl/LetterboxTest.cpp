/*
 * Checks how the 1080x1920 design area is fitted into an output of another size, and how points
 * are converted between the two. Fit chooses a scale and the place of the area, and the
 * conversions build on that result. Design coordinates have y pointing up from the bottom left,
 * pixels and window points have y pointing down from the top left, so each conversion also flips
 * y.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/Letterbox.h"

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f)
      << what << ": got (" << actual.x << ", " << actual.y << ")";
  EXPECT_NEAR(actual.y, expected.y, 0.01f)
      << what << ": got (" << actual.x << ", " << actual.y << ")";
}

TEST(Letterbox, FitsTheDesignAreaWithBarsOnTheLongSides) {
  struct Case {
    float outW, outH;
    float scale, x, y, width, height;
  };
  // The scale is the smaller of outW / 1080 and outH / 1920, and the spare space is halved and
  // rounded down to a whole pixel. For 1920x1080 the scale is 0.5625 and the width 607.5, so the
  // bar is 1312.5 / 2 = 656.25, kept as 656.
  const Case cases[] = {
      {540, 960, 0.5f, 0, 0, 540, 960},             // exact portrait: no bars
      {1080, 1920, 1, 0, 0, 1080, 1920},            // design size
      {1000, 960, 0.5f, 230, 0, 540, 960},          // wide: bars left and right
      {540, 1200, 0.5f, 0, 120, 540, 960},          // tall phone: bars top and bottom
      {1920, 1080, 0.5625f, 656, 0, 607.5f, 1080},  // landscape monitor
      {301, 480, 0.25f, 15, 0, 270, 480},           // odd spare pixel goes right
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(c.outW, c.outH);
    SCOPED_TRACE(testing::Message() << "output " << c.outW << "x" << c.outH);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.x, c.x);
    EXPECT_FLOAT_EQ(box.y, c.y);
    EXPECT_FLOAT_EQ(box.width, c.width);
    EXPECT_FLOAT_EQ(box.height, c.height);
  }
}

TEST(Letterbox, MapsDesignToPixelsWithYUpAndBack) {
  const Letterbox box = Letterbox::Fit(1000, 960);  // scale 0.5, design area from x = 230
  ExpectNear(box.DesignToPixel({0, 0}), {230, 960}, "bottom left");
  ExpectNear(box.DesignToPixel({1080, 1920}), {770, 0}, "top right");
  ExpectNear(box.DesignToPixel({540, 960}), {500, 480}, "centre");
  // The last point lies outside the design area: conversions must not clamp, or it would not come
  // back.
  for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{12.5f, 1800}, Vec2{-40, 2000}})
    ExpectNear(box.PixelToDesign(box.DesignToPixel(p)), p, "round trip");
}

TEST(Letterbox, WindowPointsBecomeDesignCoordinatesAtManySizes) {
  struct Case {
    const char* name;
    Vec2 window, output, point, design;
  };
  const Case cases[] = {
      {"default window, bottom left", {540, 960}, {540, 960}, {0, 960}, {0, 0}},
      {"default window, top right", {540, 960}, {540, 960}, {540, 0}, {1080, 1920}},
      {"default window, centre", {540, 960}, {540, 960}, {270, 480}, {540, 960}},
      {"widened window, left bar edge", {1000, 960}, {1000, 960}, {230, 480}, {0, 960}},
      {"widened window, in the bar", {1000, 960}, {1000, 960}, {115, 480}, {-230, 960}},
      {"taller window, top of design", {540, 1200}, {540, 1200}, {270, 120}, {540, 1920}},
      {"high DPI x2, centre", {540, 960}, {1080, 1920}, {270, 480}, {540, 960}},
      {"high DPI x2, quarter", {540, 960}, {1080, 1920}, {135, 720}, {270, 480}},
      {"high DPI x2 widened", {800, 960}, {1600, 1920}, {400, 0}, {540, 1920}},
      {"fractional DPI 1.5", {360, 640}, {540, 960}, {180, 320}, {540, 960}},
      {"DPI 1.5 with bars", {400, 800}, {600, 1200}, {200, 44}, {540, 1920}},
      {"design size window", {1080, 1920}, {1080, 1920}, {100, 1820}, {100, 100}},
  };
  // A window point is first scaled to output pixels, then mapped through the letterbox. In "DPI
  // 1.5 with bars" y = 44 becomes pixel 66, exactly the height of the top bar, hence design y
  // 1920.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(WindowPointToDesign(c.point, c.window, c.output), c.design, c.name);
  }
}

TEST(Letterbox, ZeroSizedOutputMapsToTheCentreInsteadOfDividingByZero) {
  const Letterbox box = Letterbox::Fit(0, 0);
  EXPECT_EQ(box.scale, 0);
  ExpectNear(box.PixelToDesign({10, 10}), {540, 960}, "minimised");
  // Here the output is valid but the window size, the divisor for the DPI ratio, is zero; the
  // answer is again the design centre.
  ExpectNear(WindowPointToDesign({5, 5}, {0, 0}, {540, 960}), {540, 960}, "zero window");
}

}  // namespace
}  // namespace engine
