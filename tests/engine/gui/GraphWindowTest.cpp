// The package UI in a real window under X (our own Xvfb unless a display is given): a
// half-transparent graph over a white one is blended as the screen shows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/core/Engine.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Root.h"
#include "tests/support/WindowShot.h"

namespace engine {
namespace {

class GuiWindow : public WindowTest {};

void BuildStage() {
  gui::Root& root = gui::Root::inst();
  auto* white = gui::Widget::Create<gui::Graph>("white");
  white->DrawRect(root.width(), root.height(), 0, Color::black(), Color::white());
  root.AddChild(*white);
  // 400 x 400 around the design centre (540, 960).
  auto* blue = gui::Widget::Create<gui::Graph>("blue");
  blue->DrawRect(400, 400, 0, Color::black(), {0, 128 / 255.0f, 1, 1});
  blue->SetAlpha(0.5f);
  root.AddChild(*blue);
  blue->SetXY({340, 760});
}

TEST_F(GuiWindow, HalfTransparentGraphBlendsOverWhite) {
  Engine engine;
  engine.RegisterScene("Stage", BuildStage);
  SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.software = true;
  options.fitDisplay = false;
  options.audio = false;
  options.frames = 3;
  options.screenshotPath = (std::filesystem::path(testing::TempDir()) /
                            ("rb_gui_graph_" + std::to_string(getpid()) + ".png"))
                               .string();
  std::filesystem::remove(options.screenshotPath);
  {
    SdlApp app(engine, options);
    ASSERT_TRUE(app.Open()) << "no window; DISPLAY="
                            << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    engine.LoadSceneNow("Stage");
    EXPECT_EQ(0, app.Run());
  }
  auto image = LoadImageFile(options.screenshotPath);
  ASSERT_TRUE(image) << options.screenshotPath;
  const Letterbox box =
      Letterbox::Fit(static_cast<float>(image->width), static_cast<float>(image->height));
  auto at = [&](Vec2 design) {
    const Vec2 p = box.DesignToPixel(design);
    return image->At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // 0.5 x (0, 128, 255) + 0.5 x (255, 255, 255).
  const RgbaImage::Pixel centre = at({540, 960});
  EXPECT_NEAR(128, centre.r, 3);
  EXPECT_NEAR(192, centre.g, 3);
  EXPECT_NEAR(255, centre.b, 3);
  const RgbaImage::Pixel outside = at({100, 300});
  EXPECT_NEAR(255, outside.r, 3) << "white around it";
  EXPECT_NEAR(255, outside.g, 3);
  EXPECT_NEAR(255, outside.b, 3);
  std::filesystem::remove(options.screenshotPath);
}

}  // namespace
}  // namespace engine
