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
#include "shell/account/LoginDialog.h"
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

bool IsErrorRed(engine::RgbaImage::Pixel p) { return p.r > 180 && p.g < 80 && p.b < 80; }

// Error-red pixels in a design rectangle, every second design pixel.
int RedPixelsIn(const engine::WindowShot& shot, float left, float top, float right, float bottom) {
  int n = 0;
  for (float y = top; y < bottom; y += 2)
    for (float x = left; x < right; x += 2) n += IsErrorRed(shot.At(OnRoot(x, y)));
  return n;
}

engine::SdlOptions Options(int frames) {
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  options.frames = frames;
  return options;
}

// The login dialog over a grey stage, its opening animation over after 40 frames; with
// failCheck a tap of its login button on empty fields.
std::optional<engine::WindowShot> ShootLoginDialog(bool failCheck, std::string& error) {
  engine::Engine engine;
  engine::WindowShooter shooter(engine, Options(50), failCheck ? "login_failed" : "login_fresh");
  if (!shooter.Open()) {
    error = shooter.error();
    return std::nullopt;
  }
  engine::Time::SetMaximumDeltaTime(1.0f / 60);
  SPlayer::instance().CheckInit();
  gui::Package::Add("UserLogin");
  LoginDialog* dialog = LoginDialog::OpenDialog();
  shooter.Frames(40);
  if (failCheck) {
    gui::EventContext context;
    dialog->contentPane()->GetChild("loginBtn")->onClick.Raise(context);
  }
  auto shot = shooter.Finish();
  if (!shot) error = shooter.error();
  return shot;
}

}  // namespace

TEST_F(AccountWindow, TheEmailErrorShowsItsRedOnlyAfterAFailedCheck) {
  // The dialog (900 x 1000) is centred: its e-mail error text (640 x 50 at (130, 352)) lies at
  // x 220-860, y 812-862 of the design area.
  std::string error;
  const auto fresh = ShootLoginDialog(false, error);
  ASSERT_TRUE(fresh) << error;
  EXPECT_EQ(0, RedPixelsIn(*fresh, 220, 812, 860, 862)) << "hidden before any check";

  const auto failed = ShootLoginDialog(true, error);
  ASSERT_TRUE(failed) << error;
  EXPECT_GT(RedPixelsIn(*failed, 220, 812, 860, 862), 20) << "the error text's glyphs";
  EXPECT_EQ(0, RedPixelsIn(*failed, 220, 700, 860, 760)) << "nothing red above it";
}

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
