/*
 * Checks that agreeing to watch an ad runs the offer's callback and is remembered in the settings,
 * so that later offers run at once without a panel, and that the welcome-back popup words its
 * loot. The stored key links these steps: agreeing writes it, closing leaves it unset, and the
 * next offer reads it. The restart test runs two engines in turn over one settings file to show
 * that the agreement lasts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/SqliteSettings.h"
#include "engine/storage/StoredSettings.h"
#include "screens/UIAdsPanel.h"
#include "screens/UIGameButton.h"
#include "screens/UIMenuStack.h"
#include "screens/UIWelcomeBackPopup.h"
#include "screens/templates/HomeTemplates.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class AdsAndWelcomeTest : public ScreensFixture {
 protected:
  // The child must exist under MainContainer and carry a label, since neither lookup is checked.
  std::string Text(UIMenu& popup, const std::string& child) {
    return popup.gameObject().Find("MainContainer/" + child)->GetComponent<engine::Label>()->text();
  }
  UIMenu* Top() { return UIMenuStack::Instance().Peek(); }
};

TEST_F(AdsAndWelcomeTest, TheFirstOfferShowsPlainAmountsAndTheWatchButtonAgreesOnce) {
  UIAdsPanel* ads = UIAdsPanel::Create();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->gameObject().parent(), &canvasObject()) << "under the canvas";
  int watched = 0;
  ads->ShowAds([&watched] { ++watched; }, 1500, 20);
  driver.Step(15);
  EXPECT_EQ(Top(), ads);
  EXPECT_EQ(Text(*ads, "Reward1Text"), "1500 <sprite=3>") << "no digit grouping";
  EXPECT_EQ(Text(*ads, "Reward2Text"), "20 <sprite=2>");
  EXPECT_EQ(watched, 0);
  ASSERT_TRUE(ui.Tap("Canvas/" + ads->gameObject().name() + "/MainContainer/WatchAdsButton"));
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(engine::Settings().GetInt(UIAdsPanel::AdsWatchedKey), 1);
  driver.Step(15);
  EXPECT_EQ(Top(), nullptr) << "hidden";

  // No frame is stepped before the count is checked, so the callback has to run inside ShowAds
  // itself.
  ads->ShowAds([&watched] { ++watched; }, 10, 1);
  EXPECT_EQ(watched, 2) << "a later offer runs at once";
  driver.Step(15);
  EXPECT_EQ(Top(), nullptr) << "and shows nothing";
}

TEST_F(AdsAndWelcomeTest, ClosingTheOfferStoresNothingAndTheNextOfferShowsAgain) {
  UIAdsPanel* ads = UIAdsPanel::Create();
  int watched = 0;
  ads->ShowAds([&watched] { ++watched; }, 1500, 20);
  driver.Step(15);
  ui.Back();
  driver.Step(15);
  EXPECT_EQ(Top(), nullptr);
  EXPECT_FALSE(engine::Settings().HasKey(UIAdsPanel::AdsWatchedKey));
  ads->ShowAds([&watched] { ++watched; }, 1500, 20);
  driver.Step(15);
  EXPECT_EQ(Top(), ads);
  EXPECT_EQ(watched, 0);
}

TEST_F(AdsAndWelcomeTest, WelcomeBackReadsPlusAndTheLootsText) {
  struct Case {
    int coins;
    const char* text;
  };
  // The loot's text groups thousands with a space and leaves out a zero amount, unlike the offer's
  // plain 1500.
  for (const Case c : {Case{0, "+<sprite=3>"}, Case{1500, "+1 500<sprite=3>"}}) {
    UIWelcomeBackPopup* popup =
        UIWelcomeBackPopup::Create(LootProfile::Create("lootCoin", c.coins));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(*popup, "CashEarnedText"), c.text);
    EXPECT_FALSE(popup->gameObject().activeSelf() && Top() == popup) << "not shown";
  }
}

// The agreement survives a restart: a new run on the same settings file runs the offer at once.
TEST(AdsPanelRestart, AnAgreementStoredInOneRunHoldsInTheNext) {
  // Declared first so that it outlives both engines, whose settings live in it.
  engine::testing_support::TempFolder folder;
  int watched = 0;
  {
    engine::Engine first;
    engine::SetSettings(std::make_unique<engine::SqliteSettings>("ringbound", folder.path()));
    HomeTemplates::Register();
    UIAdsPanel* ads = UIAdsPanel::Create();
    ASSERT_NE(ads, nullptr);
    ads->ShowAds([&watched] { ++watched; }, 1500, 20);
    ads->OnWatchAdButtonClicked();
    EXPECT_EQ(watched, 1);
    first.Shutdown();
    // Drops the first run's store before the second opens the file, so the agreement has to come
    // from disk and not from memory.
    engine::SetSettings(nullptr);
  }
  engine::Engine second;
  engine::SetSettings(std::make_unique<engine::SqliteSettings>("ringbound", folder.path()));
  HomeTemplates::Register();
  UIAdsPanel* ads = UIAdsPanel::Create();
  ASSERT_NE(ads, nullptr);
  ads->ShowAds([&watched] { ++watched; }, 1500, 20);
  // 1 from the first run's click plus 1 from this offer, with no click in between.
  EXPECT_EQ(watched, 2);
  second.Shutdown();
  engine::SetSettings(nullptr);
}

}  // namespace
