/*
 * Checks how a menu button turns pointer and back key input into down, up and click events, a
 * scale animation, a sound and, when disabled, an explanation text. Input goes through the driver
 * and takes effect in the next frame, so the tests step frame by frame; nine frames make the 0.15
 * s of a scale tween. The buttons write their events into one shared list, which fixes the order
 * between them as well as within one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/utils/Extensions.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameButtonStyle.h"
#include "screens/templates/TemplateParts.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using engine::Vec2;

// Design point (540, 500): the canvas's pivot is the screen centre.
constexpr Vec2 kAt{540, 500};

class UIGameButtonTest : public ScreensFixture {
 protected:
  UIGameButton& Make(const std::string& name, Vec2 design = kAt) {
    // The position is given as a design point and converted to an offset from the canvas centre:
    // (540, 500) less (540, 960) gives (0, -460).
    UIGameButton* b = TemplateParts::Button(
        canvasObject(), name, {400, 200}, design - Vec2{540, 960}, "UI/btn_selection", {}, "", 40);
    // Each note carries the button's name, so a test with several buttons can tell whose event
    // came when.
    b->onDown.Add([this, name] { events.push_back(name + ".down"); });
    b->onUp.Add([this, name] { events.push_back(name + ".up"); });
    b->onClick.Add([this, name] { events.push_back(name + ".click"); });
    return *b;
  }
  float Scale(const UIGameButton& b) const { return b.gameObject().localScale().x; }

  std::vector<std::string> events;
  // Filled only by tests that add their own listener to the overlay request event.
  std::vector<std::pair<std::string, engine::Vec3>> overlays;
};

using Events = std::vector<std::string>;

TEST_F(UIGameButtonTest, APressShrinksTheButtonAndTheReleaseGrowsItBack) {
  UIGameButton& b = Make("B");
  driver.PointerDown(kAt);
  driver.Step();
  EXPECT_EQ(events, Events{"B.down"});
  // The frame that delivered the press already moved the tween, so these seven make eight of nine
  // frames and the scale is still above 0.9.
  driver.Step(7);
  EXPECT_GT(Scale(b), 0.9f);
  driver.Step();  // 0.15 s after the press
  EXPECT_FLOAT_EQ(Scale(b), 0.9f);
  EXPECT_FLOAT_EQ(b.gameObject().localScale().z, 0.9f);

  driver.PointerUp(kAt);
  driver.Step();
  EXPECT_EQ(events, (Events{"B.down", "B.up", "B.click"}));
  // One frame delivered the release and eight more complete the nine of the tween back to 1.
  driver.Step(8);
  EXPECT_FLOAT_EQ(Scale(b), 1);
}

TEST_F(UIGameButtonTest, ADragRaisesNoUpAndNoClickAndStillScalesBack) {
  UIGameButton& b = Make("B");
  driver.PointerDown(kAt);
  driver.Step();
  // The pointer stays over the button, so it is the drag and not leaving the button that drops up
  // and click. The scale must therefore return without relying on onUp.
  driver.PointerMove(kAt + Vec2{60, 0});  // past the drag threshold, still on the button
  driver.Step();
  driver.PointerUp(kAt + Vec2{60, 0});
  driver.Step();
  EXPECT_EQ(events, Events{"B.down"});
  driver.Step(9);
  EXPECT_FLOAT_EQ(Scale(b), 1);
}

TEST_F(UIGameButtonTest, ASecondPressCompletesTheReleaseTweenFirst) {
  UIGameButton& b = Make("B");
  ui.Tap("Canvas/B");  // press, release in the next frame
  driver.Step(2);      // the release tween is a third of the way
  ASSERT_LT(Scale(b), 1);
  driver.PointerDown(kAt);
  driver.Step();
  // From 1 (the completed release), one frame of nine towards 0.9 with the default ease
  // OutQuad: 1 - 0.1 (1 - (8/9)^2).
  EXPECT_NEAR(Scale(b), 0.979012f, 1e-4f);
}

TEST_F(UIGameButtonTest, ADisabledTapRaisesDownAndUpPlaysTheClickAndExplainsItself) {
  struct Case {
    const char* explanation;
    bool overlay;
  };
  // The same disabled button is tried with and without an explanation. The sound and the two
  // events are the same in both passes; only a text that isn't empty asks for an overlay.
  for (const Case c : {Case{"Not enough coins", true}, Case{"", false}}) {
    SCOPED_TRACE(c.explanation);
    events.clear();
    overlays.clear();
    audio->Clear();
    UIGameButton& b = Make("B");
    b.AddOnUpSound();
    b.SetDisabledExplanation(c.explanation);
    b.SetInteractable(false);
    menuEvents().TextOverlayRequestedEvent.Add(
        [this](const std::string& text, engine::Vec3 at) { overlays.emplace_back(text, at); });
    // The press is off centre on purpose: the overlay has to appear at the pointer, (570, 480),
    // and not at the button's middle (540, 500).
    driver.PointerDown(kAt + Vec2{30, -20});
    driver.Step();
    driver.PointerUp(kAt + Vec2{30, -20});
    driver.Step();
    EXPECT_EQ(events, (Events{"B.down", "B.up"})) << "no click while disabled";
    EXPECT_EQ(Voices(), std::vector<std::string>{"buttonClicked"});
    if (c.overlay) {
      ASSERT_EQ(overlays.size(), 1u);
      EXPECT_EQ(overlays[0].first, "Not enough coins");
      EXPECT_FLOAT_EQ(overlays[0].second.x, 570);
      EXPECT_FLOAT_EQ(overlays[0].second.y, 480);
      EXPECT_FLOAT_EQ(overlays[0].second.z, 0);
    } else {
      EXPECT_TRUE(overlays.empty());
    }
    // Listener and button are removed before the next pass, which makes a new button of the same
    // name at the same place; a leftover would take part in its tap.
    menuEvents().TextOverlayRequestedEvent.Clear();
    engine::Object::DestroyImmediate(&b.gameObject());
  }
}

TEST_F(UIGameButtonTest, TheBackKeyPressesEveryBackKeyButtonFully) {
  UIGameButton& one = Make("One", {540, 500});
  UIGameButton& two = Make("Two", {540, 1400});
  Make("Plain", {540, 900});
  one.ActivateOnBackKey();
  two.ActivateOnBackKey();
  two.SetInteractable(false);  // the back key does not look at the flag
  driver.Back();
  // The first button goes through its whole sequence before the second one starts.
  EXPECT_EQ(events, (Events{"One.down", "One.up", "One.click", "Two.down", "Two.up", "Two.click"}));
  EXPECT_FLOAT_EQ(Scale(one), 1) << "no press animation";
  driver.Step(3);
  EXPECT_EQ(events.size(), 6u) << "once per key press";
}

// The handlers are called directly with pointer button 1. The button is disabled and has a hint,
// so an up that was let through would show as an overlay request, and a down as an event or a
// running tween.
TEST_F(UIGameButtonTest, TheSecondaryPointerButtonRaisesNothing) {
  UIGameButton& b = Make("B");
  engine::PointerEventData data;
  data.button = 1;
  data.position = data.pressPosition = kAt;
  b.SetDisabledExplanation("hint");
  b.SetInteractable(false);
  menuEvents().TextOverlayRequestedEvent.Add(
      [this](const std::string& text, engine::Vec3 at) { overlays.emplace_back(text, at); });
  b.OnPointerDown(data);
  b.OnPointerUp(data);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(overlays.empty());
  EXPECT_FALSE(engine::Tweens::IsTweening(&b.gameObject()));
}

TEST_F(UIGameButtonTest, TheClickSoundIsAttachedOnceAndCanBeForgotten) {
  UIGameButton& b = Make("B");
  int clicks = 0;
  struct Handler {
    int* clicks;
    void OnClick() { ++*clicks; }
  } handler{&clicks};
  // The same handler and method are added twice and must end up as one listener, so a screen may
  // attach its handler again without counting clicks double.
  Extensions::OnClick(b, &handler, &Handler::OnClick);
  Extensions::OnClick(b, &handler, &Handler::OnClick);
  ui.Tap("Canvas/B");
  EXPECT_EQ(clicks, 1) << "the handler is never doubled";
  EXPECT_EQ(Voices(), std::vector<std::string>{"buttonClicked"}) << "one sound per release";

  audio->Clear();
  // Only the sound goes: the click handler still runs on the next tap and takes the count to 2.
  b.RemoveSound();
  ui.Tap("Canvas/B");
  EXPECT_TRUE(Voices().empty()) << "the listener stays and plays nothing";

  // This empties onUp and onClick completely, including the fixture's recorders, while onDown
  // keeps its listener. That is why the last tap leaves only a down note.
  b.ClearOnClickAction();
  events.clear();
  ui.Tap("Canvas/B");
  EXPECT_EQ(clicks, 2) << "the third tap reached no click handler";
  EXPECT_EQ(events, Events{"B.down"}) << "onUp and onClick lost every listener";
}

TEST_F(UIGameButtonTest, CreationCentresThePivotInPlaceAndKeepsColoursOnPressAndDisable) {
  auto* rt = engine::RectTransform::Create("B", &canvasObject());
  rt->SetSizeDelta({400, 200});
  rt->SetPivot({0, 0});
  // With the pivot in the corner, the centre lies half a size further: (-200 + 200, -560 + 100) =
  // (0, -460). Creating the button must change the anchored position to this as it moves the
  // pivot, or the picture would jump.
  rt->SetAnchoredPosition({-200, -560});  // lower left corner at design (340, 400)
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  // The picture is set before the button is added, because enabling the button later brings back
  // the picture found at creation.
  image->SetSprite("UI/btn_selection");
  rt->gameObject().AddComponent<UIGameButtonStyle>("", "UI/btn_grey");
  auto* b = rt->gameObject().AddComponent<UIGameButton>();
  EXPECT_EQ(rt->pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{0, -460})) << "the centre stays at (540, 500)";
  EXPECT_EQ(b->colors().pressedColor, engine::Color::white());
  EXPECT_EQ(b->colors().disabledColor, engine::Color::white());

  driver.PointerDown(kAt);
  driver.Step();
  EXPECT_EQ(image->tint(), engine::Color::white()) << "pressing changes no colour";
  // The pointer is still down here; the disabled picture appears at once, without a frame in
  // between.
  b->SetInteractable(false);
  EXPECT_EQ(image->tint(), engine::Color::white());
  EXPECT_EQ(image->sprite(), "UI/btn_grey") << "the style's disabled picture";
  b->SetInteractable(true);
  EXPECT_EQ(image->sprite(), "UI/btn_selection") << "the picture it had at creation";
}

}  // namespace
