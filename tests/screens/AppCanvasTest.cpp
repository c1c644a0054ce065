/*
 * Checks the order in which the canvas assembles the home scene and who answers the back key. A
 * hook called while the battle controller is being created takes a snapshot of the scene, and the
 * first test compares it with the finished one: what the snapshot lacks was built afterwards. The
 * other tests press keys, step frames so that the menus settle, and look at the top of the menu
 * stack.
 */
#include <gtest/gtest.h>

#include <string>

#include "progression/MonsterMissionManager.h"
#include "progression/PlayerLootManager.h"
#include "screens/DebugTools.h"
#include "screens/MenuFXManager.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIQuitAppPopup.h"
#include "screens/UIWeaponsPanel.h"
#include "tests/screens/HomeFixture.h"

namespace {

// What the scene held when the canvas built the battle controller.
class AppCanvasTest : public HomeFixture {
 protected:
  // Runs during the fixture's set-up, before the test body, so it records here and leaves the
  // checks to the test.
  void OnBattleCreated() override {
    atCreate.appExists = App::IsCreated();
    engine::Object* canvasObject = UIAppCanvas::CanvasObject();
    atCreate.menuSounds = canvasObject && canvasObject->GetComponent<MenuFXManager>();
    atCreate.overlayHandlers = App::Instance().MenuEvents()->TextOverlayRequestedEvent.Count();
    // Kept as a baseline, since other listeners may already be there; the banner has to add
    // exactly one.
    atCreate.bannerHandlers =
        App::Instance().Player()->MonsterMissions().Events().MonsterMissionCompletedEvent.Count();
    atCreate.top = UIMenuStack::Instance().Peek();
  }
  // The argument includes inactive objects, so a closed popup is still found.
  UIMenu* Quit() { return engine::Object::FindObjectOfType<UIQuitAppPopup>(true); }

  // The flags and counts start at values the first test rejects, so a hook that did not run makes
  // it fail.
  struct {
    bool appExists = false;
    bool menuSounds = true;
    size_t overlayHandlers = 99, bannerHandlers = 99;
    UIMenu* top = nullptr;
  } atCreate;
};

TEST_F(AppCanvasTest, TheRootAndTheBattleComeFirstThenSoundsOverlayBannerAndTheHomePanel) {
  EXPECT_TRUE(atCreate.appExists) << "the root exists before the battle controller";
  EXPECT_FALSE(atCreate.menuSounds) << "the menu sounds come after the battle controller";
  EXPECT_EQ(atCreate.overlayHandlers, 0u);
  EXPECT_EQ(atCreate.top, nullptr) << "the home panel is pushed last";
  EXPECT_NE(canvasObject().GetComponent<MenuFXManager>(), nullptr);
  EXPECT_EQ(menuEvents().TextOverlayRequestedEvent.Count(), 1u) << "the overlay listens";
  EXPECT_EQ(player().MonsterMissions().Events().MonsterMissionCompletedEvent.Count(),
            atCreate.bannerHandlers + 1)
      << "the quest banner listens";
  EXPECT_EQ(Top(), home);
  EXPECT_EQ(battle->calls.front(), "Create");
}

TEST_F(AppCanvasTest, TheBackKeyOnTheHomePanelOpensTheQuitPopupAndAgainClosesIt) {
  ASSERT_EQ(Top(), home);
  ui.Back();
  driver.Step(15);
  ASSERT_NE(Quit(), nullptr);
  EXPECT_EQ(Top(), Quit()) << "the quit popup over the home panel";
  EXPECT_TRUE(Quit()->gameObject().activeSelf());
  ui.Back();
  driver.Step(15);
  EXPECT_EQ(Top(), home) << "its close button answered; the canvas pushed nothing";
  EXPECT_FALSE(Quit()->gameObject().activeSelf());
}

TEST_F(AppCanvasTest, TheBackKeyOverAPageIsThePagesOwn) {
  auto* page = engine::Object::FindObjectOfType<UIWeaponsPanel>(true);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ui.Tap(HomePath("BottomMenu/WeaponsButton")));
  driver.Step(40);
  ASSERT_EQ(Top(), page);
  ui.Back();
  driver.Step(40);
  EXPECT_EQ(Top(), home) << "the page's close button closed it";
  EXPECT_FALSE(Quit()->gameObject().activeSelf()) << "no quit popup";
}

TEST_F(AppCanvasTest, KeyCGrantsCoinsOnlyWithTheDevelopersToolsAndThenNothingElseThatFrame) {
  const int coins = Loot("lootCoin");
  ui.PressKey(engine::Key::C);
  EXPECT_EQ(Loot("lootCoin"), coins) << "without the tools, nothing";

  DebugTools::SetEnabled(true);
  // Both keys go down before a single step, so the canvas meets them in the same frame; the coin
  // grant has to end its key handling there, and the back key is dropped.
  driver.KeyDown(engine::Key::C);
  driver.KeyDown(engine::Key::Escape);
  driver.Step();
  driver.KeyUp(engine::Key::C);
  driver.KeyUp(engine::Key::Escape);
  driver.Step(15);
  EXPECT_EQ(Loot("lootCoin"), coins + 9999);
  EXPECT_EQ(Top(), home) << "the back key that frame opened no quit popup";
}

}  // namespace
