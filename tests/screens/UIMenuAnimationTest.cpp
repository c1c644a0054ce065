/*
 * Checks the opening and closing animations of popups and pages frame by frame, together with the
 * moment the focus note arrives and the moment the object is switched off. Show and Hide start an
 * animation, Run or Step moves time on, and the helpers read the animated values from the menu's
 * child objects. At 60 frames a second, 9 frames are 0.15 s, 12 are 0.2 s and 15 are 0.25 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tests/screens/MenuFixture.h"

namespace {

using Notes = std::vector<std::string>;

class UIMenuAnimationTest : public MenuFixture {
 protected:
  // These readers use the named children without a null check, so they suit only menus made with
  // their parts.
  static float MaskAlpha(engine::Object& menu) {
    return menu.FindChild("BGMask")->GetComponent<engine::Image>()->color().a;
  }
  static float Scale(engine::Object& menu) {
    return menu.FindChild("MainContainer")->localScale().x;
  }
  static float GroupAlpha(engine::Object& menu) {
    return menu.FindChild("MainContainer")->GetComponent<engine::CanvasGroup>()->alpha();
  }
  static float ContentY(engine::Object& menu) {
    return engine::RectTransform::Find(*menu.FindChild("MainContainer"))->anchoredPosition().y;
  }
};

TEST_F(UIMenuAnimationTest, APopupFadesItsMaskInAndScalesItsContentUp) {
  auto* popup = Make<UIMenuPopup>("P");
  engine::Object& o = popup->gameObject();
  popup->Show();
  // Read before any frame has run: Show itself puts the start values in place, so the popup can't
  // flash up fully open.
  EXPECT_FLOAT_EQ(MaskAlpha(o), 0);
  EXPECT_FLOAT_EQ(Scale(o), 0.85f);
  EXPECT_FLOAT_EQ(GroupAlpha(o), 0);
  EXPECT_FLOAT_EQ(o.FindChild("BGMask")->GetComponent<engine::Image>()->color().r, 0)
      << "the mask keeps its colour";

  driver.Step(8);
  EXPECT_GT(MaskAlpha(o), 0.4f);
  EXPECT_LT(MaskAlpha(o), 0.85f);
  EXPECT_LT(Scale(o), 1);
  driver.Step(1);  // 0.15 s
  EXPECT_FLOAT_EQ(MaskAlpha(o), 0.85f);
  EXPECT_FLOAT_EQ(Scale(o), 1);
  EXPECT_FLOAT_EQ(o.FindChild("MainContainer")->localScale().z, 1) << "all three axes";
  EXPECT_FLOAT_EQ(GroupAlpha(o), 1);
  // The visible part ended at frame 9; three more reach frame 12, where the focus note comes.
  EXPECT_EQ(Run(3), Notes{"P.OnFocusGained"}) << "after the 0.2 s wait";

  popup->Hide();
  driver.Step(9);
  EXPECT_FLOAT_EQ(MaskAlpha(o), 0);
  EXPECT_FLOAT_EQ(Scale(o), 0.85f);
  EXPECT_FLOAT_EQ(GroupAlpha(o), 0);
  driver.Step(2);
  EXPECT_TRUE(o.activeSelf()) << "deactivated only after the 0.2 s wait";
  driver.Step(1);
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(UIMenuAnimationTest, APopupWithoutItsPartsKeepsTheTiming) {
  // Without mask and container there is nothing to animate, yet focus and switching off still come
  // at frame 12.
  auto* popup = Make<UIMenuPopup>("P", false);
  popup->Show();
  EXPECT_EQ(Run(11), Notes{});
  EXPECT_EQ(Run(1), Notes{"P.OnFocusGained"});
  popup->Hide();
  driver.Step(11);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  driver.Step(1);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(UIMenuAnimationTest, APageSlidesItsContentInFromOneHeightBelow) {
  auto* page = Make<UIMenuPage>("Page");
  engine::Object& o = page->gameObject();
  page->Show();  // its creation step runs as it is first activated
  EXPECT_FLOAT_EQ(ContentY(o), -1600) << "one height below, at once";
  driver.Step(14);
  // The content rests at 100, so after 14 of 15 frames it is close to that but not there.
  EXPECT_GT(ContentY(o), 0);
  EXPECT_LT(ContentY(o), 100);
  EXPECT_EQ(Run(1), Notes{"Page.OnFocusGained"});
  EXPECT_FLOAT_EQ(ContentY(o), 100) << "back at its place in 0.25 s";

  page->Hide();
  driver.Step(14);
  EXPECT_LT(ContentY(o), 0);
  EXPECT_GT(ContentY(o), -1600);
  EXPECT_TRUE(o.activeSelf());
  driver.Step(1);
  // The way out ends at -1600 itself, not at 1600 below the resting 100. Unlike a popup, a page is
  // switched off in the frame its movement ends.
  EXPECT_FLOAT_EQ(ContentY(o), -1600);
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace
