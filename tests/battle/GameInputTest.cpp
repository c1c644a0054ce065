// The battle input: a tap that begins on the board, on the board's touch zone or on nothing is
// the battle's; one on any other interface element is not; none while paused.
#include <gtest/gtest.h>

#include "battle/GameInputController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/GameEvents.h"
#include "tests/battle/BattleControllerFixture.h"

namespace {

class GameInput : public BattleControllerFixture {
 protected:
  void SetUp() override {
    controller = Controller();
    ASSERT_NE(controller, nullptr);
    controller->SetLevel(Level());
    controller->StartGame();
    controller->Events().GameStateMessageEvent.Add([this](const GameStateMessage& m) {
      if (m.kind() == GameStateMessage::Kind::UserTap) ++taps;
    });
    engine::Object* canvas = engine::Object::Create("HUD");
    canvas->AddComponent<engine::Canvas>();
    // A button-like element in the lower half, the board's touch zone in the upper.
    Element(*canvas, "Button", {0, -480}, "Untagged");
    Element(*canvas, "Zone", {0, 480}, GameInputController::TouchZoneTag);
    driver.Step();
  }

  static void Element(engine::Object& canvas, const char* name, engine::Vec2 at, const char* tag) {
    auto* rect = engine::RectTransform::Create(name, &canvas);
    rect->SetSizeDelta({1080, 400});
    rect->SetAnchoredPosition(at);
    rect->gameObject().AddComponent<engine::Image>();
    rect->gameObject().SetTag(tag);
  }

  // Down in one frame, held in the next, up in the one after.
  int TapAt(engine::Vec2 screen) {
    const int before = taps;
    driver.PointerDown(screen);
    driver.Step();
    driver.Step();
    driver.PointerUp(screen);
    driver.Step();
    return taps - before;
  }

  GameController* controller = nullptr;
  int taps = 0;
};

TEST_F(GameInput, TheBoardTheTouchZoneAndEmptyScreenTakeTapsOtherElementsDoNot) {
  EXPECT_EQ(TapAt({540, 960 + 480}), 1) << "the touch zone";
  EXPECT_EQ(TapAt({540, 960 - 480}), 0) << "another element";
  EXPECT_EQ(TapAt({540, 960}), 1) << "nothing under the point";
}

TEST_F(GameInput, WhilePausedNoTapReachesTheBattle) {
  controller->Events().OnGamePaused();
  EXPECT_EQ(TapAt({540, 960}), 0);
  controller->Events().OnGameResumed();
  EXPECT_EQ(TapAt({540, 960}), 1);
}

}  // namespace
