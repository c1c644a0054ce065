// The weapon unlocked panel: the copy's pop and shrink, the reveal, and a close that waits for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Tweens.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/tables/WeaponConfigs.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "screens/UIGameButton.h"
#include "screens/UIWeaponUnlockedPanel.h"
#include "screens/UIWeaponsPanelBox.h"
#include "screens/templates/PageTemplates.h"
#include "tests/screens/PagesFixture.h"

namespace {

// Opens the unlock panel on the sword and steps time frame by frame across its timed reveal. Open
// places the panel, hands it the weapon and an optional continuation, and shows it. From then on
// the tests read its children, the menu events and the page stack. The continuation does nothing
// but raise a counter, so a test can tell a close that ran it from one that was ignored.
class WeaponUnlockedPanelTest : public PagesFixture {
 protected:
  // The panel shows the sword, pushed; the continuation counts its runs.
  UIWeaponUnlockedPanel* Open(bool withContinuation = true) {
    panel = Place<UIWeaponUnlockedPanel>(PageTemplates::kWeaponUnlockedPanel);
    if (!panel) return nullptr;
    WeaponData* sword = player().WeaponManager().GetWeapon("weapon01");
    // An empty std::function stands for no continuation. Calling one throws, so the panel has to
    // test it before the call.
    panel->Init(sword->Config, *sword,
                withContinuation ? [this] { ++continued; } : std::function<void()>());
    panel->Show();
    return panel;
  }
  // Works on hidden children too: the title's text is checked while the title itself is still
  // inactive. The name has to exist under the panel.
  engine::Label* Label(const char* name) {
    return panel->gameObject().FindChild(name)->GetComponent<engine::Label>();
  }
  bool Shown(const char* name) { return panel->gameObject().FindChild(name)->activeSelf(); }

  UIWeaponUnlockedPanel* panel = nullptr;
  int continued = 0;
};

TEST_F(WeaponUnlockedPanelTest, CloseAndBackDoNothingUntilTheRevealThenClose) {
  int translated = 0, revealed = 0;
  engine::Object* pivot = nullptr;
  // The listeners go in before Open, because the first event is already expected when Open
  // returns, with no frame stepped.
  menuEvents().WeaponUnlockTranslatedEvent.Add([&] { ++translated; });
  menuEvents().WeaponUnlockRevealedEvent.Add([&](engine::Object* o) {
    ++revealed;
    pivot = o;
  });
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(translated, 1);
  EXPECT_EQ(Label("Range")->text(), "Short range");
  EXPECT_EQ(Label("Title")->text(), "SWORD");
  EXPECT_FALSE(Shown("Title"));
  EXPECT_FALSE(Shown("TapToContinue"));
  EXPECT_FALSE(panel->weaponBox()->gameObject().activeSelf());
  // 0.25 + 0.4 + 1 + 0.5 = 2.15 s, 129 frames at 60 a second. The back key and a tap, every
  // half second until just before, change nothing.
  UIGameButton* close = panel->gameObject().FindChild("CloseButton")->GetComponent<UIGameButton>();
  int frames = 0;
  for (int i = 0; i < 4; ++i) {
    ui.Back();
    // Raising the event directly reaches the panel even if the button would refuse a tap, so the
    // panel's own wait is tested.
    close->onClick.Raise();
    driver.Step(28);
    // Each round counts as 30 frames: the 28 stepped above and two put down to the back key.
    frames += 30;
    EXPECT_EQ(stack().Peek(), panel) << frames;
    EXPECT_EQ(continued, 0);
  }
  // Four rounds make 120, so this steps 7 more and stops at frame 127, two short of the reveal.
  // The four frames after it reach 131, two past it.
  driver.Step(127 - frames);
  EXPECT_FALSE(panel->revealed());
  EXPECT_EQ(revealed, 0);
  driver.Step(4);
  EXPECT_TRUE(panel->revealed());
  EXPECT_EQ(revealed, 1);
  EXPECT_EQ(pivot, panel->gameObject().FindChild("FxPivot"));
  EXPECT_TRUE(Shown("Title"));
  EXPECT_TRUE(Shown("Range"));
  EXPECT_TRUE(Shown("TapToContinue"));
  EXPECT_TRUE(Shown("Ray"));
  EXPECT_TRUE(panel->weaponBox()->gameObject().activeSelf());
  EXPECT_TRUE(close->interactable());
  // The copy is gone; the panel's own box is left.
  EXPECT_EQ(panel->gameObject().GetComponentsInChildren<UIWeaponsPanelBox>().size(), 1u);

  ui.Back();
  EXPECT_EQ(stack().Peek(), nullptr);
  EXPECT_EQ(continued, 1);
  // Closing has to let go of the tween that turned the ray as well as hide the panel.
  EXPECT_EQ(panel->rayTweener(), nullptr);
}

TEST_F(WeaponUnlockedPanelTest, ASecondRevealStartsNoSecondRotation) {
  ASSERT_NE(Open(), nullptr);
  // 140 frames are well past the 129 that the reveal takes.
  driver.Step(140);
  ASSERT_TRUE(panel->revealed());
  const engine::TweenPtr turn = panel->rayTweener();
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->loops(), -1);
  // Called a second time on a revealed panel; it has to keep the same tween object and not replace
  // it.
  panel->Reveal();
  EXPECT_EQ(panel->rayTweener(), turn);
  engine::Object& ray = *panel->gameObject().FindChild("Ray");
  // Kill returns how many tweens it stopped on the target, so a second rotation that the panel had
  // lost track of would give 2.
  EXPECT_EQ(engine::Tweens::Kill(&ray), 1) << "one rotation on the ray";
}

TEST_F(WeaponUnlockedPanelTest, WithoutAContinuationClosingOnlyHides) {
  ASSERT_NE(Open(false), nullptr);
  driver.Step(140);
  panel->OnCloseButtonClicked();
  // The panel leaves the stack at once, while its object gets a few frames to become inactive.
  EXPECT_EQ(stack().Peek(), nullptr);
  driver.Step(3);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(continued, 0);
}

TEST_F(WeaponUnlockedPanelTest, ABoxWhosePivotIsNotCentredIsReported) {
  struct Case {
    float pivotY;
    bool warned;
  };
  // The third case needs a tolerance: 0.5000001f is a different float from 0.5f, two steps above
  // it, so an exact comparison would warn.
  for (const Case c : {Case{0.5f, false}, Case{0.0f, true}, Case{0.5000001f, false}}) {
    SCOPED_TRACE(c.pivotY);
    // Without this the warning from the second case would still be in the log for the third, which
    // expects none.
    log->Clear();
    engine::Object* root = engine::Object::Create("Panel", &canvasObject());
    engine::RectTransform::Of(*root);
    engine::Object* box = engine::Resources::Instantiate(PageTemplates::kWeaponBox, root);
    // Set before the panel component is added, since the log is read straight after that with no
    // frame between.
    engine::RectTransform::Of(*box)->SetPivot({0.5f, c.pivotY});
    UIWeaponUnlockedPanel::Fields f;
    f.weaponBox = box->GetComponent<UIWeaponsPanelBox>();
    root->AddComponent<UIWeaponUnlockedPanel>(f);
    EXPECT_EQ(log->Contains("Weapon box Y pivot isn't properly set!"), c.warned);
  }
}

}  // namespace
