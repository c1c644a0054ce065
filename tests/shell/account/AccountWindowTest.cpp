// The account dialogs in a real window under X (Xvfb): the e-mail's error text shows its red
// only after a failed check, and a toast has risen to its band 1.5 s after it was shown.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Package.h"
#include "engine/gui/Root.h"
#include "engine/gui/Widget.h"
#include "shell/account/LoginBigTips.h"
#include "shell/framework/SPlayer.h"
#include "shell/sdk/Sdk.h"
#include "tests/support/WindowShot.h"

namespace gui = engine::gui;

namespace {

class AccountWindow : public engine::WindowTest {
 protected:
  void SetUp() override {
    engine::WindowTest::SetUp();
    sdk::Sdk::ResetForTest();
  }
  void TearDown() override { sdk::Sdk::ResetForTest(); }
};

// A point of the UI root (y down from the top) as the shot's design point (y up).
engine::Vec2 OnRoot(float x, float y) { return {x, 1920 - y}; }

engine::SdlOptions Options(int frames) {
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  options.frames = frames;
  return options;
}

}  // namespace

TEST_F(AccountWindow, AToastHasRisenToItsBandAfterOneAndAHalfSeconds) {
  engine::Engine engine;
  // 2 frames to settle, then 1.55 s at 1/60 s: the rise is over (1.5 s), the fade just begun.
  engine::WindowShooter shooter(engine, Options(2 + 93), "toast");
  ASSERT_TRUE(shooter.Open()) << shooter.error();
  engine::Time::SetTargetFrameRate(60);
  engine::Time::SetMaximumDeltaTime(1.0f / 60);
  SPlayer::instance().CheckInit();
  gui::Package::Add("UserLogin");
  gui::Root& root = gui::Root::inst();
  auto* stage = gui::Widget::Create<gui::Graph>("stage");
  stage->DrawRect(root.width(), root.height(), 0, engine::Color::black(), {0, 200 / 255.0f, 0, 1});
  root.AddChild(*stage);
  shooter.Frames(2);
  LoginBigTips::ShowTips("Login Successful");
  const float shownAt = engine::Time::time();
  const auto shot = shooter.Finish();
  ASSERT_TRUE(shot) << shooter.error();
  const float age = engine::Time::time() - shownAt;
  ASSERT_GT(age, 1.3f) << "the frames ran faster than 60 per second";
  ASSERT_LT(age, 1.62f) << "a stalled frame; the toast has all but faded";

  // The toast's dark bar (#333333, fading from 1.5 s) over the green stage, at x 100, away
  // from its centred text.
  auto isStage = [](engine::RgbaImage::Pixel p) { return p.g > 170 && p.r < 60 && p.b < 60; };
  for (float y = 660; y <= 684; y += 4)
    EXPECT_FALSE(isStage(shot->At(OnRoot(100, y))))
        << "y " << y << " " << engine::Describe(shot->At(OnRoot(100, y)));
  EXPECT_TRUE(isStage(shot->At(OnRoot(100, 864))))
      << "where it started: " << engine::Describe(shot->At(OnRoot(100, 864)));
}
