// The window as the platform's screen under X (Xvfb): a turn to landscape swaps its sides, a
// turn back restores them, and a closed window leaves the scripted default behind.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "tests/support/WindowShot.h"

namespace {

class SdlScreenWindow : public engine::WindowTest {};

TEST_F(SdlScreenWindow, ATurnSwapsTheWindowsSides) {
  {
    engine::Engine engine;
    engine::SdlOptions options;
    options.windowWidth = 270;
    options.windowHeight = 480;
    options.audio = false;
    options.frames = 6;
    engine::WindowShooter shooter(engine, options, "screen_turn");
    ASSERT_TRUE(shooter.Open()) << shooter.error();
    EXPECT_EQ(engine::Screen::width(), 270);
    EXPECT_EQ(engine::Screen::height(), 480);
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    shooter.Frames(2);
    EXPECT_EQ(engine::Screen::width(), 480);
    EXPECT_EQ(engine::Screen::height(), 270);
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight);
    shooter.Frames(1);
    EXPECT_EQ(engine::Screen::width(), 480) << "still landscape";
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    shooter.Frames(2);
    EXPECT_EQ(engine::Screen::width(), 270);
    ASSERT_TRUE(shooter.Finish()) << shooter.error();
  }
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 1920);
}

}  // namespace
