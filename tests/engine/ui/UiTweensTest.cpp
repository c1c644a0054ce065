/*
 * Runs UI tweens on real components, frame by frame, and checks where they end and what happens
 * when a target goes away.
 */
#include "UiTestSupport.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

TEST_F(UiTest, UiTweenShortcutsReachTheirEndValues) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Box", canvas->gameObject(), {0, 0}, {100, 100});
  Image* image = rt->gameObject().AddComponent<Image>();
  auto* labelRt = MakeRect("Text", rt->gameObject(), {0, 0}, {100, 40});
  Label* label = labelRt->gameObject().AddComponent<Label>();
  auto* group = rt->gameObject().AddComponent<CanvasGroup>();
  Image* sliderBack = MakeImage("Slider", canvas->gameObject(), {0, -300}, {400, 40});
  auto* slider = sliderBack->gameObject().AddComponent<Slider>();
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });

  const float d = 0.5f;
  // Linear, unlike the others, so that the halfway value is known. X and Y are tweened separately
  // on the same position, so each must leave the other axis alone.
  UiTweens::AnchorPosX(*rt, 50, d)->SetEase(Ease::Linear);
  UiTweens::AnchorPosY(*rt, -80, d);
  UiTweens::SizeDelta(*labelRt, {300, 60}, d);
  // A pivot may lie outside 0 to 1, so the target must be reached unclamped.
  UiTweens::PivotY(*labelRt, 1.8f, d);
  UiTweens::Tint(*image, Color::red(), d);
  UiTweens::FillAmount(*image, 0.25f, d);
  UiTweens::Fade(*label, 0.0f, d);
  UiTweens::Fade(*group, 0.5f, d);
  UiTweens::Value(*slider, 10, d);

  driver.Step(15);  // halfway, linear x
  // One frame moves x by about 50 / 30 = 1.7, so the tolerance of 2 forgives being one frame off.
  EXPECT_NEAR(25, rt->anchoredPosition().x, 2);
  driver.RunFor(1);
  EXPECT_EQ(Str(Vec2(50, -80)), Str(rt->anchoredPosition()));
  EXPECT_EQ(Str(Vec2(300, 60)), Str(labelRt->sizeDelta()));
  EXPECT_FLOAT_EQ(1.8f, labelRt->pivot().y);
  EXPECT_EQ(Color::red(), image->color());
  EXPECT_FLOAT_EQ(0.25f, image->fillAmount());
  EXPECT_FLOAT_EQ(0, label->color().a);
  EXPECT_FLOAT_EQ(0.5f, group->alpha());
  EXPECT_FLOAT_EQ(10, slider->value());
  // More than two reports show that the slider passed through values in between instead of jumping
  // to 10.
  ASSERT_GT(values.size(), 2u);
  EXPECT_FLOAT_EQ(10, values.back());
  // The laid-out rect follows: 50 right of and 80 below the centre.
  system.UpdateLayout();
  EXPECT_EQ(Str(Vec2(590, 880)), Str(rt->worldCenter()));
}

TEST_F(UiTest, UiTweenStopsSilentlyWhenItsTargetIsDestroyed) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Box", canvas->gameObject(), {0, 0}, {100, 100});
  bool completed = false;
  UiTweens::AnchorPosY(*rt, 500, 1)->OnComplete([&] { completed = true; });
  EXPECT_TRUE(Tweens::IsTweening(rt));
  driver.Step(5);
  Object::DestroyImmediate(&rt->gameObject());
  // Runs well past the tween's one second, so a completion that was merely late would show up too.
  driver.RunFor(2);
  EXPECT_FALSE(completed);
}
