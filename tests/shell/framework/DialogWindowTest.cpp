// A shell dialog in a real window under X (our own Xvfb unless a display is given): its modal
// layer dims a red backdrop to 30 % once its 0.2 s fade is over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/core/Engine.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Package.h"
#include "engine/gui/Root.h"
#include "shell/sdk/Sdk.h"
#include "tests/shell/framework/DialogTestSupport.h"
#include "tests/support/WindowShot.h"

namespace {

class DialogWindow : public engine::WindowTest {
 protected:
  void SetUp() override {
    engine::WindowTest::SetUp();
    sdk::Sdk::ResetForTest();
  }
  void TearDown() override { sdk::Sdk::ResetForTest(); }
};

void BuildStage() {
  engine::gui::Root& root = engine::gui::Root::inst();
  auto* red = engine::gui::Widget::Create<engine::gui::Graph>("backdrop");
  red->DrawRect(root.width(), root.height(), 0, engine::Color::black(), {1, 0, 0, 1});
  root.AddChild(*red);
  engine::gui::Package::Add("DialogTest", DialogTestPackage);
  TestDialog::OpenDialog();
}

}  // namespace

TEST_F(DialogWindow, TheModalLayerDimsWhatLiesBeneath) {
  engine::Engine engine;
  engine.RegisterScene("Stage", BuildStage);
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.software = true;
  options.fitDisplay = false;
  options.audio = false;
  options.frames = 40;  // well past 0.2 s at the window's pace
  options.screenshotPath = (std::filesystem::path(testing::TempDir()) /
                            ("rb_shell_dialog_" + std::to_string(getpid()) + ".png"))
                               .string();
  std::filesystem::remove(options.screenshotPath);
  {
    engine::SdlApp app(engine, options);
    ASSERT_TRUE(app.Open()) << "no window; DISPLAY="
                            << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    engine.LoadSceneNow("Stage");
    EXPECT_EQ(0, app.Run());
    EXPECT_GT(engine::Time::realtimeSinceStartup(), 0.2f);
  }
  auto image = engine::LoadImageFile(options.screenshotPath);
  ASSERT_TRUE(image) << options.screenshotPath;
  const engine::Letterbox box =
      engine::Letterbox::Fit(static_cast<float>(image->width), static_cast<float>(image->height));
  auto at = [&](engine::Vec2 design) {
    const engine::Vec2 p = box.DesignToPixel(design);
    return image->At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // (1 - 0.7) x 255 = 76.5 of the red; black over the rest.
  const engine::RgbaImage::Pixel outside = at({100, 300});
  EXPECT_NEAR(77, outside.r, 3);
  EXPECT_NEAR(0, outside.g, 3);
  EXPECT_NEAR(0, outside.b, 3);
  // The dialog itself (400 x 300 around the centre) is drawn over the layer: its blue.
  const engine::RgbaImage::Pixel inside = at({540, 1000});
  EXPECT_NEAR(0x20, inside.r, 3);
  EXPECT_NEAR(0x40, inside.g, 3);
  EXPECT_NEAR(0xFF, inside.b, 3);
  std::filesystem::remove(options.screenshotPath);
}
