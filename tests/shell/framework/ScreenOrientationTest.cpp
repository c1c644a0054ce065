// The orientation switch: the design resolution follows the request and the completion comes when
// the screen turned, or on the 31st frame after the request.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/gui/ContentScaler.h"
#include "shell/framework/scene/ScreenOrientationController.h"

namespace {

using engine::ScreenOrientation;

// The trailing underscore keeps the fixture's name apart from engine::ScreenOrientation, which is
// brought in above.
class ScreenOrientation_ : public ShellTest {
 protected:
  // Takes the scripted screen away again, so it does not carry over into the next test.
  ~ScreenOrientation_() override { engine::Screen::SetBackend(nullptr); }
  // Must be called before a switch: without a scaler the controller does not wait for the screen
  // at all.
  engine::gui::ContentScaler* Scaler() {
    auto* scaler = engine::Object::Create("UI")->AddComponent<engine::gui::ContentScaler>();
    scaler->SetDesignResolution(1080, 1920);
    return scaler;
  }
  // Frames until complete ran; the frame it ran on (0 when not within 40).
  int FramesUntil(const int& calls) {
    // The limit lies beyond the 31-frame wait, so a result of 0 means that no completion came.
    for (int frame = 1; frame <= 40; ++frame) {
      driver.Step();
      if (calls > 0) return frame;
    }
    return 0;
  }
};

TEST_F(ScreenOrientation_, TheDesignResolutionTurnsWithTheScreen) {
  // The last argument lets this screen turn when asked. Its width already reads 1920 when the
  // switch returns, but the completion waits for the next frame.
  engine::Screen::SetBackend(std::make_unique<engine::ScriptedScreen>(1080, 1920, true));
  engine::gui::ContentScaler* scaler = Scaler();
  ScreenOrientationController& controller = ScreenOrientationController::Instance();
  EXPECT_EQ(controller.gameObject().name(), "ScreenOrientationController");
  int calls = 0;
  controller.SwitchOrientation(ScreenOrientation::LandscapeLeft, [&calls] { ++calls; });
  EXPECT_EQ(scaler->designResolutionX(), 1920);
  EXPECT_EQ(scaler->designResolutionY(), 1080);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(FramesUntil(calls), 1) << "the width changed";
  // Further frames show that the completion is not repeated.
  driver.Step(5);
  EXPECT_EQ(calls, 1);

  controller.SwitchOrientation(ScreenOrientation::Portrait, [&calls] { ++calls; });
  EXPECT_EQ(scaler->designResolutionX(), 1080);
  EXPECT_EQ(scaler->designResolutionY(), 1920);
  EXPECT_EQ(FramesUntil(calls), 1);
  EXPECT_EQ(calls, 2);
}

TEST_F(ScreenOrientation_, AScreenThatDoesNotTurnCompletesOnThe31stFrame) {
  // This screen refuses to turn, so its width stays at 1080 and only the frame limit can end the
  // wait.
  engine::Screen::SetBackend(std::make_unique<engine::ScriptedScreen>(1080, 1920, false));
  Scaler();
  int calls = 0;
  ScreenOrientationController::Instance().SwitchOrientation(ScreenOrientation::LandscapeRight,
                                                            [&calls] { ++calls; });
  EXPECT_EQ(FramesUntil(calls), 31);
  driver.Step(5);
  EXPECT_EQ(calls, 1);
}

// No scaler is created here. The completion runs inside the call, before any frame, the reason is
// logged, and the controller is not left waiting.
TEST_F(ScreenOrientation_, WithoutAScalerItCompletesAtOnce) {
  int calls = 0;
  ScreenOrientationController::Instance().SwitchOrientation(ScreenOrientation::LandscapeLeft,
                                                            [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_NE(AllLines().find("uiContentScaler == null"), std::string::npos);
  EXPECT_FALSE(ScreenOrientationController::Instance().waiting());
}

}  // namespace
