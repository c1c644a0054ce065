/*
 * Checks the play button, the keys bar and the world selection of the home panel: when a tap
 * starts a battle, buys a world, offers the shop or is refused with a reason. A test sets keys,
 * coins and missions, selects a world, taps, and then compares the recorded loot changes, the
 * calls the battle received and the top of the menu stack. Where a transition or fade is involved,
 * frames are stepped to points just before and after its end. Setting loot raises the same events
 * as play does, so the list of changes is cleared before the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "progression/Mission.h"
#include "progression/WorldData.h"
#include "screens/UIGameButton.h"
#include "screens/UINotEnoughLootPopup.h"
#include "screens/templates/BattlePanelTemplates.h"
#include "tests/screens/HomeFixture.h"

namespace {

using Texts = std::vector<std::string>;

class HomePanelTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    // Without this check a failed boot would go on to use a player and a panel that may not be
    // there.
    if (HasFatalFailure()) return;
    player().LootManager().Events().LootUpdatedEvent.Add(
        [this](const LootProfile& loot, int delta, CurrencyReason reason) {
          lootChanges.push_back(loot.LootId + " " + std::to_string(delta) + " " +
                                std::to_string(static_cast<int>(reason)));
        });
  }
  UIGameButton& PlayButton() { return *HomeGet<UIGameButton>("PlayButton"); }
  engine::Image& PlayImage() { return *HomeGet<engine::Image>("PlayButton"); }
  engine::Image& FadeImage() { return *HomeGet<engine::Image>("PlayButton/FadeImage"); }
  std::string Price() { return HomeGet<engine::Label>("PlayButton/PriceText")->text(); }
  std::string Counter() { return HomeGet<engine::Label>("KeysBar/Counter")->text(); }
  std::string Timer() { return HomeGet<engine::Label>("KeysTimer")->text(); }
  // Selects a world as the carousel does: it sets the last selected world, then raises.
  void Select(const std::string& worldId) {
    // The order is part of the imitation: the world is stored before the panel is told about it.
    levels().SetLastSelectedWorldId(worldId);
    home->OnWorldSelected(worldId);
  }
  void CompleteMissions(const std::string& worldId) {
    // Adding the whole objective completes a mission whatever progress it had before.
    for (const auto& mission : levels().GetWorldData(worldId).UnlockMissions())
      mission->AddProgress(mission->Objective());
  }
  void SetKeys(int keys) { SetLoot("lootKey", keys); }
  engine::Object* BattlePanel() {
    return canvasObject().FindChild(BattlePanelTemplates::kBattlePanelName);
  }

  Texts lootChanges;
};

TEST_F(HomePanelTest, WithoutAKeyNothingIsSpentAndTheBattleStartsWithItsChestLocked) {
  SetKeys(0);
  lootChanges.clear();
  ASSERT_TRUE(ui.Tap(HomePath("PlayButton")));
  EXPECT_EQ(lootChanges, Texts{});
  EXPECT_EQ(Loot("lootKey"), 0);
  ASSERT_NE(battle->record.get(), nullptr);
  // The battle starts all the same; the missing key shows up in this flag alone.
  EXPECT_FALSE(battle->record->HasUsedChestKey());
  ASSERT_NE(battle->level, nullptr);
  EXPECT_EQ(battle->level->WorldId(), "w00");
  EXPECT_TRUE(battle->ready);
  EXPECT_EQ(Top(), nullptr) << "the home panel popped itself";
}

TEST_F(HomePanelTest, AKeyIsSpentForPlayOnceAndUnlocksTheEndChestEvenOnADoubleTap) {
  SetKeys(3);
  lootChanges.clear();
  ASSERT_TRUE(ui.Tap(HomePath("PlayButton")));
  // Calls the handler directly, past the button, so it is the handler that must ignore the second
  // call.
  home->OnPlayButtonClicked();  // a second tap during the transition
  // A second pass would add another "lootKey -1 18" and leave 1 key instead of 2.
  EXPECT_EQ(lootChanges, Texts{"lootKey -1 18"}) << "one key, reason play";
  EXPECT_EQ(Loot("lootKey"), 2);
  EXPECT_TRUE(battle->record->HasUsedChestKey());
  EXPECT_EQ(battle->calls, (Texts{"Create", "Create", "SetLevel", "SetReadyToStart"}))
      << "the canvas and the panel both make sure it exists; one level is set";
}

TEST_F(HomePanelTest, TheTransitionSlidesThenStartsTheBattleAndShowsTheBattlePanel) {
  ASSERT_NE(BattlePanel(), nullptr);
  EXPECT_FALSE(BattlePanel()->activeSelf());
  ASSERT_TRUE(ui.Tap(HomePath("PlayButton")));
  // 0.1 s, then 0.25 s of slides and wait, then a frame per step.
  driver.RunFor(0.34);
  EXPECT_EQ(battle->calls.back(), "SetReadyToStart") << "not yet started";
  EXPECT_TRUE(home->gameObject().activeSelf());
  // Six frames are 0.1 s, which brings the time to about 0.44 s and leaves room for the steps of
  // one frame.
  driver.Step(6);
  EXPECT_EQ(battle->calls.back(), "StartGame");
  EXPECT_TRUE(BattlePanel()->activeSelf());
  driver.Step(2);
  EXPECT_FALSE(home->gameObject().activeSelf()) << "the stack took it off once it ended";
  engine::Object* carousel = home->gameObject().FindChild("WorldSelector");
  EXPECT_FALSE(carousel && carousel->activeSelf()) << "the carousel went";
  EXPECT_FALSE(log->ContainsSubstring("should be ready"));
}

TEST_F(HomePanelTest, ATransitionWithoutAReadyControllerWarnsAndStartsAnyway) {
  // Popped without the play button, so SetReadyToStart was not called and the controller is not
  // ready when the transition ends.
  home->Pop();
  // 40 frames are about 0.67 s, well past the 0.35 s of the transition.
  driver.Step(40);
  EXPECT_TRUE(log->Contains("GameController should be ready to start a game!!"));
  EXPECT_EQ(battle->calls.back(), "StartGame");
}

TEST_F(HomePanelTest, PayingTheNextWorldUnlocksItRefillsTheKeysAndShowsThePlayIcon) {
  // Below the full 12, so that "12/12" further down proves a refill.
  SetKeys(4);
  CompleteMissions("w01");
  // Exactly the price of w01, which leaves 0 coins after the purchase.
  SetLoot("lootCoin", 5000);
  Select("w01");
  ASSERT_TRUE(PlayButton().interactable());
  EXPECT_EQ(Price(), "5 000<sprite=3>");
  lootChanges.clear();
  ASSERT_TRUE(ui.Tap(HomePath("PlayButton")));
  EXPECT_EQ(Loot("lootCoin"), 0);
  ASSERT_FALSE(lootChanges.empty());
  // The payment must be the first change; the keys are refilled after it.
  EXPECT_EQ(lootChanges.front(), "lootCoin -5000 16") << "reason worldUnlocked";
  EXPECT_TRUE(levels().GetWorldData("w01").IsUnlocked());
  EXPECT_EQ(Counter(), "12/12");
  EXPECT_EQ(Price(), "");
  EXPECT_TRUE(HomeGet<engine::Slider>("KeysBar")->gameObject().activeSelf());
  EXPECT_EQ(PlayImage().sprite(), "UI/play_button");
  EXPECT_FALSE(home->playButtonTweenRunning()) << "without fade";
  EXPECT_FALSE(battle->ready) << "buying plays nothing";
  EXPECT_EQ(Top(), home);
}

TEST_F(HomePanelTest, OneCoinShortOffersTheShopAndTheBackKeyOpensNothing) {
  CompleteMissions("w01");
  // One less than the price of 5000. With the missions done the button can still be pressed, so
  // the shortage is found on the tap.
  SetLoot("lootCoin", 4999);
  Select("w01");
  ASSERT_TRUE(ui.Tap(HomePath("PlayButton")));
  driver.Step(15);
  // Gives null if another menu is on top, so the assert below also checks the kind of popup.
  auto* popup = dynamic_cast<UINotEnoughLootPopup*>(Top());
  ASSERT_NE(popup, nullptr);
  auto text = [&](const char* child) {
    return popup->gameObject()
        .Find(std::string("MainContainer/") + child)
        ->GetComponent<engine::Label>()
        ->text();
  };
  EXPECT_EQ(text("Title"), "MISSING COINS");
  EXPECT_EQ(text("Message"), "Want more Coins?\nVisit the shop!");
  EXPECT_EQ(Loot("lootCoin"), 4999) << "nothing spent";
  ui.Back();
  // Leaves time for the popup to close, so a shop opened at the end of that closing would be seen.
  driver.Step(40);
  EXPECT_EQ(Top(), home) << "the back key opens nothing";
}

TEST_F(HomePanelTest, TheShopButtonOfTheMissingLootPopupOpensTheShopOnceItHasClosed) {
  UIMenu* shop = nullptr;
  if (engine::Object* o = canvasObject().FindChild("ShopPanel")) shop = o->GetComponent<UIMenu>();
  // The page is looked up in the scene, and without one the test is skipped, not failed.
  if (!shop) GTEST_SKIP() << "the scene has no shop page yet";
  CompleteMissions("w01");
  SetLoot("lootCoin", 4999);
  Select("w01");
  ASSERT_TRUE(ui.Tap(HomePath("PlayButton")));
  driver.Step(15);
  UIMenu* popup = Top();
  ASSERT_TRUE(ui.Tap("Canvas/" + popup->gameObject().name() + "/MainContainer/ShopButton"));
  // The shop is on top right after the tap, though the popup's object may still be closing; the 60
  // frames below, 1 s, let that finish.
  EXPECT_EQ(Top(), shop) << "its closing pushed the shop";
  driver.Step(60);
  EXPECT_EQ(Top(), shop);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(shop->gameObject().activeSelf());
}

TEST_F(HomePanelTest, TheButtonExplainsWhyALockedWorldCannotBePlayed) {
  struct Case {
    const char* world;
    bool missionsDone;
    bool interactable;
    const char* explanation;
    const char* picture;
    const char* price;
  };
  // The order of the rows counts: completed missions stay completed, so w01 with its missions open
  // must come before w01 with them done. w02 is refused because w01 before it is still locked.
  const Case cases[] = {
      {"w02", false, false, "You must unlock previous worlds", "UI/UI_lock_off",
       "25 000<sprite=3>"},
      {"w01", false, false, "You need to complete the missions first!", "UI/UI_lock_off",
       "5 000<sprite=3>"},
      {"w01", true, true, "", "UI/UI_lock_on", "5 000<sprite=3>"},
  };
  // The first selection does not fade, so it is used up here before the cases begin.
  Select("w00");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.world) + (c.missionsDone ? " done" : ""));
    if (c.missionsDone) CompleteMissions(c.world);
    // Emptied so that a text left by the previous case cannot pass for this one, and so that the
    // last row can expect an empty text.
    PlayButton().SetDisabledExplanation("");
    Select(c.world);
    // 30 frames are 0.5 s, longer than the 0.4 s fade.
    driver.Step(30);  // any fade ends
    EXPECT_EQ(PlayButton().interactable(), c.interactable);
    EXPECT_EQ(PlayButton().disabledExplanation(), c.explanation);
    EXPECT_EQ(PlayImage().sprite(), c.picture);
    EXPECT_EQ(Price(), c.price);
    EXPECT_FALSE(HomeGet<engine::Slider>("KeysBar")->gameObject().activeSelf())
        << "no keys bar on a locked world";
  }
}

TEST_F(HomePanelTest, AFartherWorldSwapsThePictureAtOnceTheNextCrossFadesAndASwipeCompletesIt) {
  Select("w00");  // the first selection never fades
  EXPECT_FALSE(home->playButtonTweenRunning());
  Select("w02");
  EXPECT_FALSE(home->playButtonTweenRunning()) << "a farther locked world swaps at once";
  EXPECT_EQ(PlayImage().sprite(), "UI/UI_lock_off");
  // The way back from the farther world to an open one does fade, unlike the way there.
  Select("w00");
  ASSERT_TRUE(home->playButtonTweenRunning());
  driver.Step(30);
  EXPECT_FALSE(home->playButtonTweenRunning());
  EXPECT_EQ(PlayImage().sprite(), "UI/play_button");

  Select("w01");
  ASSERT_TRUE(home->playButtonTweenRunning());
  // The fade image carries the new picture while the button's own image still fades out with the
  // old one.
  EXPECT_EQ(FadeImage().sprite(), "UI/UI_lock_off");
  driver.Step(12);  // 0.2 s: halfway
  EXPECT_TRUE(FadeImage().enabled());
  // Both on the same (default) ease: one fades in as much as the other fades out.
  EXPECT_GT(FadeImage().color().a, 0.05f);
  EXPECT_LT(FadeImage().color().a, 0.95f);
  EXPECT_NEAR(FadeImage().color().a + PlayImage().color().a, 1.0f, 0.01f);
  // 12 + 13 = 25 frames, about 0.42 s.
  driver.Step(13);  // past 0.4 s
  EXPECT_FALSE(home->playButtonTweenRunning());
  // At the end the button's image takes over the new picture at full alpha and the fade image is
  // switched off, ready for the next fade.
  EXPECT_EQ(PlayImage().sprite(), "UI/UI_lock_off");
  EXPECT_EQ(PlayImage().color().a, 1.0f);
  EXPECT_FALSE(FadeImage().enabled());

  Select("w00");
  // Six frames are 0.1 s, a quarter of the fade.
  driver.Step(6);
  ASSERT_TRUE(home->playButtonTweenRunning());
  Select("w01");  // mid-fade: the running fade completes first
  // The old picture of the second fade is the final one of the first, so the button does not start
  // from a half-faded state.
  EXPECT_EQ(PlayImage().sprite(), "UI/play_button") << "the first fade completed";
  EXPECT_EQ(PlayImage().color().a, 1.0f);
  EXPECT_TRUE(home->playButtonTweenRunning()) << "the second fade runs";
  driver.Step(30);
  EXPECT_EQ(PlayImage().sprite(), "UI/UI_lock_off");
}

TEST_F(HomePanelTest, TheKeysBarFollowsTheKeysAndTheTimerEndsWhenTheyAreFull) {
  // A panel built with keys missing runs its refill timer.
  SetKeys(7);
  EXPECT_EQ(Counter(), "7/12");
  // The keys stay at 7 across the reload, so the new panel is built with some missing.
  engine.LoadSceneNow("Game");
  driver.Step(5);
  // The reload built another panel, so the pointer taken in SetUp has to be replaced before the
  // helpers use it.
  home = engine::Object::FindObjectOfType<UIHomePanel>();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(Counter(), "7/12");
  EXPECT_FLOAT_EQ(HomeGet<engine::Slider>("KeysBar")->value(), 7.0f / 12.0f);
  driver.RunFor(0.5);
  EXPECT_EQ(Timer(), player().LootKeyManager().GetRemainingTimeBeforeNextKey());
  // Searching backwards from position 0 can match at the start alone, so this tests for a prefix.
  EXPECT_EQ(Timer().rfind("+1 in ", 0), 0u) << Timer();
  SetKeys(12);
  driver.RunFor(0.5);
  EXPECT_EQ(Counter(), "12/12");
  EXPECT_EQ(Timer(), "") << "full: the text empties";
  // A key is missing again, but the routine ended when the bar was full and the same panel does
  // not start it anew; the counter still follows.
  SetKeys(11);
  driver.RunFor(1);
  EXPECT_EQ(Counter(), "11/12");
  EXPECT_EQ(Timer(), "") << "the refill routine ended for good";
}

}  // namespace
