/*
 * Checks four small widgets frame by frame: a toggle that sinks under the finger, a bobbing badge,
 * a slider held at a limit and the hint text shown over a tap. Each test builds its widget on the
 * fixture's canvas, sends it input or an event, and steps the driver a counted number of frames.
 * Sixty frames make a second, so the frame counts are the timing rules themselves. The hint tests
 * share a fixture that builds the panel and connects it to the menu events before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "screens/UIBadge.h"
#include "screens/UIGameToggle.h"
#include "screens/UISliderLimited.h"
#include "screens/UITextOverlayPanel.h"
#include "screens/templates/ScreenTemplates.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using engine::Vec2;

class SmallWidgetsTest : public ScreensFixture {};

TEST_F(SmallWidgetsTest, AToggleSinksByTenWhilePressedAndComesBack) {
  auto* rt = engine::RectTransform::Create("Toggle", &canvasObject());
  rt->SetSizeDelta({200, 100});
  // The anchor is the middle of the canvas, (540, 960), so an offset of (0, 200) puts the toggle
  // at y = 1160, where the pointer presses.
  rt->SetAnchoredPosition({0, 200});  // design (540, 1160)
  rt->gameObject().AddComponent<engine::Image>();
  auto* toggle = rt->gameObject().AddComponent<UIGameToggle>();
  driver.PointerDown({540, 1160});
  // Eight frames are 0.133 s, just short of the 0.15 s the sinking takes; the ninth completes it.
  // The strict bounds show a gradual move and not a jump.
  driver.Step(8);
  EXPECT_LT(rt->gameObject().localPosition().y, 200);
  EXPECT_GT(rt->gameObject().localPosition().y, 190);
  driver.Step();  // 0.15 s
  EXPECT_FLOAT_EQ(rt->gameObject().localPosition().y, 190);
  driver.PointerUp({540, 1160});
  driver.Step(9);
  EXPECT_FLOAT_EQ(rt->gameObject().localPosition().y, 200);
  // The toggle starts on, so this one click leaves it off.
  EXPECT_FALSE(toggle->isOn()) << "the toggle's own click still flips it";
}

TEST_F(SmallWidgetsTest, AnAnimatedBadgeBobsWithOneTweenAndStopsWhereItIs) {
  auto* badge = engine::RectTransform::Create("Badge", &canvasObject());
  auto* dot = engine::RectTransform::Create("Dot", &badge->gameObject());
  auto* image = dot->gameObject().AddComponent<engine::Image>();
  auto* b = badge->gameObject().AddComponent<UIBadge>(image);
  // Other tweens may already be running, so the counts are compared with this number and not with
  // zero.
  const size_t before = engine::Tweens::activeCount();
  b->SetVisible(true, true);
  // Repeated on purpose: a badge already bobbing must not get a second tween on the same dot.
  b->SetVisible(true, true);
  EXPECT_EQ(engine::Tweens::activeCount(), before + 1) << "one tween";
  EXPECT_TRUE(image->enabled());
  driver.Step(30);  // 0.5 s
  EXPECT_FLOAT_EQ(dot->gameObject().localPosition().y, 15);
  driver.Step(15);
  // Kept because the dot has to freeze at exactly this height, neither finishing its way nor
  // returning to rest, once the animation is turned off.
  const float halfWayBack = dot->gameObject().localPosition().y;
  EXPECT_GT(halfWayBack, 0);
  EXPECT_LT(halfWayBack, 15) << "back and forth";

  b->SetVisible(true, false);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(engine::Tweens::activeCount(), before);
  driver.Step(20);
  EXPECT_FLOAT_EQ(dot->gameObject().localPosition().y, halfWayBack) << "it stays where it was";
  // Hiding wins over the request to animate.
  b->SetVisible(false, true);
  EXPECT_FALSE(image->enabled());
}

TEST_F(SmallWidgetsTest, ALimitedSliderIsHeldAtItsLimit) {
  struct Case {
    int limit;
    float value, expected;
    // The test's own set notifies once, and a correction by the limiter notifies again: 5 under a
    // limit of 3 reports twice, while 3 or 2 report once.
    int changes;  // value notifications after the set
  };
  // clang-format off
  const Case cases[] = {
      {3, 5, 3, 2},
      {0, 4, 0, 2},
      {3, 3, 3, 1},  // at the limit: left alone
      {3, 2, 2, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit) + ", value " + std::to_string(c.value));
    auto* rt = engine::RectTransform::Create("Slider", &canvasObject());
    auto* slider = rt->gameObject().AddComponent<engine::Slider>();
    // High enough that the slider's own range does not cut 5 or 4 before the limiter does.
    slider->SetMaxValue(10);
    rt->gameObject().AddComponent<UISliderLimited>()->SetLimit(c.limit);
    int changes = 0;
    slider->onValueChanged.Add([&changes](float) { ++changes; });
    slider->SetValue(c.value);
    // Extra frames before counting: a limiter that kept setting the value would push the count
    // past the expected one.
    driver.Step(2);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    EXPECT_EQ(changes, c.changes);
    engine::Object::DestroyImmediate(&rt->gameObject());
  }
}

class TextOverlayTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // A failed ASSERT in the base SetUp() only returns from that function, so the rest must be
    // stopped here.
    if (HasFatalFailure()) return;
    engine::Object* o =
        engine::Resources::Instantiate(ScreenTemplates::kTextOverlayPanel, &canvasObject());
    ASSERT_NE(o, nullptr);
    panel = o->GetComponent<UITextOverlayPanel>();
    panel->Init(menuEvents());
    container = engine::RectTransform::Find(*o->FindChild("Container"));
    label = o->Find("Container/Text")->GetComponent<engine::Label>();
  }
  // The height within the container. The container is placed at the tap and the label alone rises,
  // so this starts at 0 for each hint.
  float LabelY() const { return label->gameObject().localPosition().y; }
  bool Shown() const { return label->gameObject().activeSelf(); }

  UITextOverlayPanel* panel = nullptr;
  engine::RectTransform* container = nullptr;
  engine::Label* label = nullptr;
};

TEST_F(TextOverlayTest, AHintRisesTwentyOverTwoSecondsNinetyAboveTheTap) {
  menuEvents().OnTextOverlayRequested("Locked", {300, 800, 0});
  EXPECT_TRUE(Shown());
  EXPECT_EQ(label->text(), "Locked");
  // In design pixels from the top anchor: 800 - 1920 x 1 + 90.
  EXPECT_FLOAT_EQ(container->anchoredPosition().y, -1030);
  EXPECT_FLOAT_EQ(label->color().a, 0);

  driver.Step(12);  // 0.2 s
  EXPECT_FLOAT_EQ(label->color().a, 1);
  driver.Step(48);  // 1 s
  // Half the time has passed and more than half of the 20 is done; a steady rise would be at
  // exactly 10, so the motion slows towards its end.
  EXPECT_GT(LabelY(), 10);
  EXPECT_LT(LabelY(), 20);
  driver.Step(36);  // 1.6 s
  EXPECT_FLOAT_EQ(label->color().a, 1);
  driver.Step(6);  // 1.7 s
  EXPECT_GT(label->color().a, 0);
  EXPECT_LT(label->color().a, 1);
  driver.Step(6);  // 1.8 s
  EXPECT_FLOAT_EQ(label->color().a, 0) << "clear from 1.8 s";
  EXPECT_TRUE(Shown());
  // This makes 119 frames: the text is already clear but still active, and only the 120th frame
  // switches it off.
  driver.Step(11);
  EXPECT_TRUE(Shown());
  driver.Step(1);  // 2 s
  EXPECT_FLOAT_EQ(LabelY(), 20);
  EXPECT_FALSE(Shown());
}

TEST_F(TextOverlayTest, ANewRequestEndsTheShownOneAndStartsOver) {
  menuEvents().OnTextOverlayRequested("first", {300, 800, 0});
  menuEvents().OnTextOverlayRequested("second", {300, 900, 0});
  EXPECT_EQ(label->text(), "second");
  EXPECT_FLOAT_EQ(container->anchoredPosition().y, -930);
  EXPECT_FLOAT_EQ(LabelY(), 0) << "from the rest height, not where the ended one stopped";
  driver.Step(60);
  EXPECT_TRUE(Shown());
  EXPECT_GT(LabelY(), 10);
  EXPECT_LT(LabelY(), 20);

  menuEvents().OnTextOverlayRequested("third", {300, 900, 0});
  EXPECT_TRUE(Shown());
  // The third hint came 60 frames into the second, which had 60 left. After 90 more, a leftover
  // ending of the second would already have hidden the label.
  driver.Step(90);  // past the end the second would have had
  EXPECT_TRUE(Shown()) << "a fresh two seconds";
  EXPECT_EQ(label->text(), "third");
  driver.Step(30);
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(LabelY(), 20) << "hints never creep up";
}

TEST_F(TextOverlayTest, ASecondInitDoesNotDoubleTheHandler) {
  EXPECT_EQ(menuEvents().TextOverlayRequestedEvent.Count(), 1u);
  panel->Init(menuEvents());
  EXPECT_EQ(menuEvents().TextOverlayRequestedEvent.Count(), 1u);
  // From here on `panel`, `container` and `label` point to destroyed objects. A handler left
  // behind would be called on them at the next request.
  engine::Object::DestroyImmediate(&panel->gameObject());
  EXPECT_EQ(menuEvents().TextOverlayRequestedEvent.Count(), 0u) << "removed on destroy";
}

}  // namespace
