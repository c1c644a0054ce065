// The heroes page, its boxes and top card, and the hero details popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utils/Extensions.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/HeroProfiles.h"
#include "progression/LootEvents.h"
#include "progression/PlayerHeroManager.h"
#include "screens/HeroBoxCard.h"
#include "screens/UIBadge.h"
#include "screens/UIGameButton.h"
#include "screens/UIHeroDetailsPopup.h"
#include "screens/UIHeroesPanel.h"
#include "screens/UIHeroesPanelBox.h"
#include "screens/UIPageKit.h"
#include "screens/templates/PageTemplates.h"
#include "tests/screens/PagesFixture.h"

namespace {

// Writes hero selections, level-ups and loot changes into one list as text, so a test can compare
// the order between different events as well as their content. Profile values and coins are mostly
// set before the page opens; a value written later needs a refresh or a new showing.
class HeroesPageTest : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    // The subscriptions come after the base SetUp, which prepares the player they are attached to.
    HeroEvents& events = player().HeroManager().Events();
    events.HeroSelectedEvent.Add(
        [this](HeroData* hero) { notes.push_back("selected " + hero->Id()); });
    events.HeroLevelUpEvent.Add([this](HeroData* hero) {
      notes.push_back("levelUp " + hero->Id() + " " + std::to_string(hero->Level()));
    });
    player().LootManager().Events().LootUpdatedEvent.Add(
        [this](const LootProfile& loot, int delta, CurrencyReason reason) {
          // A note reads id, change and reason number: paying 100 coins for an upgrade gives
          // "lootCoin -100 1".
          notes.push_back(loot.LootId + " " + std::to_string(delta) + " " +
                          std::to_string(static_cast<int>(reason)));
        });
  }

  // Has to run before the other helpers, since they go through page without a null check. It
  // returns null if the page could not be placed, which the tests assert on.
  UIHeroesPanel* Open() {
    page = Place<UIHeroesPanel>(PageTemplates::kHeroesPanel);
    if (page) {
      page->Show();
      Settle();
    }
    return page;
  }
  // The box's details, opened as a tap on the box opens them.
  UIHeroDetailsPopup* Details() {
    UIHeroesPanelBox* box = page->box("hero00");
    // A missing box or a tap that fails gives null, so the caller's ASSERT stops the test before
    // it reads labels from a popup that did not open.
    if (!box || !TapObject(box->gameObject())) return nullptr;
    Settle();
    return page->detailsPopup();
  }
  engine::Label* PopupLabel(const char* path) {
    return page->detailsPopup()->gameObject().Find(path)->GetComponent<engine::Label>();
  }
  engine::Object& PopupObject(const char* path) {
    return *page->detailsPopup()->gameObject().Find(path);
  }
  UIGameButton* Upgrade() {
    return PopupObject("MainContainer/UpgradeButton").GetComponent<UIGameButton>();
  }
  // Hands out a reference to the live profile, so a test can put the hero in any state without
  // paying or collecting. A plain write raises no event, and what is already on screen does not
  // follow by itself.
  HeroProfile& Profile() { return player().HeroManager().GetHeroData("hero00")->Profile; }

  UIHeroesPanel* page = nullptr;
  // Tests clear this just before the step they check, which removes the notes left by setting
  // coins and by opening.
  std::vector<std::string> notes;
};

TEST_F(HeroesPageTest, ANewProfilesHeroReadsItsStatsOnTheBoxAndTheCard) {
  ASSERT_NE(Open(), nullptr);
  UIHeroesPanelBox* box = page->box("hero00");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->hpLabel()->text(), "<sprite=1>60");
  EXPECT_EQ(box->levelLabel()->text(), "Lv. 1");
  EXPECT_EQ(box->cardProgressText()->text(), "1/2");
  // One card of the two needed: 1 / 2 = 0.5, the same ratio as the text "1/2".
  EXPECT_FLOAT_EQ(box->cardSlider()->value(), 0.5f);
  EXPECT_EQ(box->titleLabel()->text(), "THEOBALD");
  EXPECT_EQ(box->heroImage()->sprite(), "Heroes/UI_hero00");
  HeroBoxCard* card = page->selectedHeroBox();
  ASSERT_NE(card->HeroData(), nullptr);
  EXPECT_EQ(card->HeroData()->Id(), "hero00");
  EXPECT_EQ(card->gameObject().Find("HP")->GetComponent<engine::Label>()->text(), "<sprite=1>60");
  EXPECT_EQ(card->gameObject().Find("Level")->GetComponent<engine::Label>()->text(), "Lv. 1");
}

TEST_F(HeroesPageTest, TheUpgradeButtonFollowsLevelCardsAndCoins) {
  // The rows sit right at the limits: 1 card where 2 are needed, then 99 coins where 100 are
  // needed, then exactly enough of both. The level 20 row has plenty of cards and coins, so the
  // top level alone must disable the button.
  struct Case {
    const char* name;
    int level;
    int cards;
    int coins;
    const char* price;
    bool interactable;
    // Rows with an enabled button expect the coins text too, because the button keeps an
    // explanation even while it can be pressed.
    const char* explanation;
    const char* bonusColor;
    bool upgradeBadge;
  };
  // Level 1 needs 2 cards in all and 100 coins; level 3 needs 2 + 3 + 4 = 9 cards and 900.
  // clang-format off
  const Case cases[] = {
      {"short of cards",  1,  1, 5000, "100<sprite=3>",   false, "You need more cards",          "#C6AA94FF", false},
      {"short of coins",  1,  2,   99, "100<sprite=3>",   false, "You don't have enough coins!", "#C6AA94FF", false},
      {"all there",       1,  2,  100, "100<sprite=3>",   true,  "You don't have enough coins!", "#FF4364FF", true},
      {"level 3",         3,  9, 1000, "900<sprite=3>",   true,  "You don't have enough coins!", "#FF4364FF", true},
      {"level 20",       20, 400, 90000, "MAXED",         false, "Max level reached!",           "#C6AA94FF", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile().Level = c.level;
    Profile().CardCollectedCount = c.cards;
    SetCoins(c.coins);
    // The page is placed in the first case and reused by the later ones.
    if (!page) ASSERT_NE(Open(), nullptr);
    // Hiding and showing again makes the page read the profile, which was changed above without an
    // event.
    page->Hide();
    Settle();
    page->Show();
    Settle();
    UIHeroesPanelBox* box = page->box("hero00");
    EXPECT_EQ(box->IsUpgradeBadgeVisible(), c.upgradeBadge);
    ASSERT_NE(Details(), nullptr);
    EXPECT_EQ(PopupLabel("MainContainer/UpgradeButton/Price")->text(), c.price);
    EXPECT_EQ(Upgrade()->interactable(), c.interactable);
    EXPECT_EQ(Upgrade()->disabledExplanation(), c.explanation);
    EXPECT_EQ(PopupLabel("MainContainer/HPBonus")->color(), Extensions::ToColor(c.bonusColor));
    EXPECT_EQ(PopupLabel("MainContainer/UpgradeButton/Label")->text(), "UPGRADE");
    EXPECT_EQ(PopupLabel("MainContainer/EquipButton/Label")->text(), "SELECT");
    // The next case taps the box on the page, so the popup must be gone by then.
    page->detailsPopup()->Hide();
    Settle();
  }
}

TEST_F(HeroesPageTest, AZeroPriceShowsTheCoinAlone) {
  EXPECT_EQ(UIPageKit::CoinPrice(0), "<sprite=3>");
  // Thousands are set apart by a space, while a price of zero drops the number and leaves the
  // sprite.
  EXPECT_EQ(UIPageKit::CoinPrice(1500), "1 500<sprite=3>");
}

TEST_F(HeroesPageTest, UpgradingPaysThenLevelsUpAndAnimates) {
  // A new profile has 1 card, so this makes the 2 that level 1 needs. The 150 coins cover the
  // price of 100 and leave 50, too few for another upgrade.
  player().HeroManager().AddCards("hero00", 1);
  SetCoins(150);
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(Details(), nullptr);
  engine::Object& levelArrow = PopupObject("MainContainer/LevelArrow");
  engine::Object& hpArrow = PopupObject("MainContainer/HPArrow");
  engine::Object& hp = PopupObject("MainContainer/HP");
  // An upgrade is possible: the arrows are up.
  EXPECT_EQ(levelArrow.GetComponent<engine::Image>()->color().a, 1);
  // Taken before the tap as the reference for both the rise and the return.
  const float levelY = levelArrow.position().y;
  notes.clear();
  ASSERT_TRUE(TapObject(PopupObject("MainContainer/UpgradeButton")));
  // The order matters: the coins go first and the level follows, so a listener to the level-up
  // already finds the price paid.
  EXPECT_EQ(notes, (std::vector<std::string>{"lootCoin -100 1", "levelUp hero00 2"}));
  EXPECT_EQ(PopupLabel("MainContainer/Level")->text(), "Lv. 2");
  // 1.1 x 60 + 2 = 68, to the nearest ten.
  EXPECT_EQ(PopupLabel("MainContainer/HP")->text(), "70");
  // The box and the top card lie under the popup and were not reopened; they follow the level-up
  // by themselves.
  EXPECT_EQ(page->box("hero00")->levelLabel()->text(), "Lv. 2");
  EXPECT_EQ(page->box("hero00")->hpLabel()->text(), "<sprite=1>70");
  EXPECT_EQ(
      page->selectedHeroBox()->gameObject().Find("Level")->GetComponent<engine::Label>()->text(),
      "Lv. 2");
  // Half-way: the arrows have risen and faded partly; the HP text punches for 0.5 s.
  driver.Step(15);
  EXPECT_GT(levelArrow.position().y, levelY);
  EXPECT_LT(levelArrow.position().y, levelY + 0.35f);
  EXPECT_GT(hpArrow.GetComponent<engine::Image>()->color().a, 0);
  EXPECT_LT(hpArrow.GetComponent<engine::Image>()->color().a, 1);
  EXPECT_NE(hp.localScale().x, 1.0f);
  // 15 + 20 = 35 frames, about 0.58 s.
  driver.Step(20);  // past 0.5 s
  EXPECT_FLOAT_EQ(hp.localScale().x, 1.0f);
  // 65 frames in total, about 1.08 s.
  driver.Step(30);  // past 1 s: back in place; no upgrade left (50 coins, 0 cards), still faded
  EXPECT_FLOAT_EQ(levelArrow.position().y, levelY);
  EXPECT_EQ(levelArrow.GetComponent<engine::Image>()->color().a, 0);
  EXPECT_EQ(page->detailsPopup()->levelUpTween(), nullptr);
  EXPECT_EQ(PopupLabel("MainContainer/HPBonus")->color(), Extensions::ToColor("#C6AA94FF"));
}

TEST_F(HeroesPageTest, WithoutTheCardsTheUpgradeSpendsNothing) {
  SetCoins(5000);
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(Details(), nullptr);
  notes.clear();
  ASSERT_TRUE(TapObject(PopupObject("MainContainer/UpgradeButton")));
  // The disabled button still takes the tap and answers with its explanation, and the upgrade does
  // not run.
  EXPECT_EQ(overlays, std::vector<std::string>{"You need more cards"});
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(player().LootManager().GetLoot("lootCoin").Amount(), 5000);
}

TEST_F(HeroesPageTest, AtTheTopLevelTheUpgradeWarnsAndSpendsNothing) {
  Profile().Level = 20;
  Profile().CardCollectedCount = 1000;
  SetCoins(1000000);
  ASSERT_NE(Open(), nullptr);
  UIHeroDetailsPopup* popup = Details();
  ASSERT_NE(popup, nullptr);
  // Cards and coins are far more than enough here, so the dot is off because of the level alone.
  EXPECT_FALSE(page->box("hero00")
                   ->upgradeBadge()
                   ->gameObject()
                   .FindChild("Dot")
                   ->GetComponent<engine::Image>()
                   ->enabled());
  notes.clear();
  // Raised directly, since the button is disabled at the top level and a tap would not reach the
  // handler. This exercises the handler's own check, which logs and returns before anything is
  // paid.
  Upgrade()->onClick.Raise();
  EXPECT_TRUE(
      log->Contains("Hero's upgrade button should be disabled if it has reach the max level"));
  EXPECT_TRUE(notes.empty());
}

TEST_F(HeroesPageTest, SelectingTheCurrentHeroRaisesNothingAndClosesTheDetails) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(Details(), nullptr);
  notes.clear();
  ASSERT_TRUE(TapObject(PopupObject("MainContainer/EquipButton")));
  // The hero is already the current one, so selecting it again is no change and tells the
  // listeners nothing.
  EXPECT_TRUE(notes.empty());
  // The popup has left the stack right after the tap, before its closing has run.
  EXPECT_EQ(stack().Peek(), page);
  Settle();
  // The top card's details have no action: SELECT only closes.
  ASSERT_TRUE(TapObject(page->selectedHeroBox()->gameObject()));
  Settle();
  EXPECT_EQ(stack().Peek(), page->detailsPopup());
  ASSERT_TRUE(TapObject(PopupObject("MainContainer/EquipButton")));
  EXPECT_TRUE(notes.empty());
  Settle();
  EXPECT_EQ(stack().Peek(), page);
}

TEST_F(HeroesPageTest, ALockedHeroStillOpensAndSelects) {
  // With no cards collected the hero counts as locked.
  Profile().CardCollectedCount = 0;
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(page->box("hero00")->IsUnlocked());
  ASSERT_NE(Details(), nullptr);
  EXPECT_EQ(stack().Peek(), page->detailsPopup());
  ASSERT_TRUE(TapObject(PopupObject("MainContainer/EquipButton")));
  Settle();
  EXPECT_EQ(stack().Peek(), page);
  // The hero was current before the tap too; the lock neither blocks the button nor changes the
  // selection.
  EXPECT_EQ(player().HeroManager().GetCurrentHeroId(), "hero00");
}

TEST_F(HeroesPageTest, OpeningTheDetailsMarksTheHeroSeenAndTheNewBadgeGoes) {
  Profile().IsNew = true;
  // Without coins no upgrade is possible, which leaves the place to the new badge.
  SetCoins(0);
  ASSERT_NE(Open(), nullptr);
  UIHeroesPanelBox* box = page->box("hero00");
  // A badge counts as shown when the image of its "Dot" child is enabled; the badge object itself
  // is not what is checked.
  auto dot = [](UIBadge* badge) {
    return badge->gameObject().FindChild("Dot")->GetComponent<engine::Image>()->enabled();
  };
  EXPECT_TRUE(dot(box->newBadge()));
  EXPECT_FALSE(dot(box->upgradeBadge()));
  ASSERT_NE(Details(), nullptr);
  EXPECT_FALSE(Profile().IsNew);
  page->detailsPopup()->Hide();
  Settle();
  // Coins and cards enough: the upgrade badge takes the new badge's place, live on a coin change.
  player().HeroManager().AddCards("hero00", 1);
  Profile().IsNew = true;
  // IsNew was written straight to the profile, so the box has to be told. There are 2 cards but 0
  // coins at this point, and the new badge shows.
  page->box("hero00")->Refresh();
  EXPECT_TRUE(dot(box->newBadge()));
  // The coins now reach the price of 100. IsNew is still true, so the check below also shows that
  // the upgrade badge wins over the new badge.
  SetCoins(100);
  EXPECT_TRUE(dot(box->upgradeBadge()));
  EXPECT_FALSE(dot(box->newBadge()));
}

TEST_F(HeroesPageTest, TheFirstCardUpdateSetsTheSliderAndTheNextMovesIt) {
  // Six cards in all: level 1 holds 6 of 2 (full), level 2 holds 4 of 3 (full), level 3 holds
  // 1 of 4.
  player().HeroManager().AddCards("hero00", 5);
  // Has to pay for two upgrades: the first costs 100 and leaves 400 for the second.
  SetCoins(500);
  ASSERT_NE(Open(), nullptr);
  UIHeroDetailsPopup* popup = Details();
  ASSERT_NE(popup, nullptr);
  auto* slider = PopupObject("MainContainer/CardSlider").GetComponent<engine::Slider>();
  // 6 of 2 would be a ratio of 3, but the slider stops at 1.
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // Uses up 2 cards, so 6 - 2 = 4 remain for the 3 that level 2 needs and the slider stays full.
  Upgrade()->onClick.Raise();
  EXPECT_EQ(popup->cardSliderTween(), nullptr) << "the first update sets the slider at once";
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // Uses up 3 more: 4 - 3 = 1 card of 4, so the slider has to travel from 1 down to 0.25.
  Upgrade()->onClick.Raise();
  EXPECT_EQ(PopupLabel("MainContainer/Level")->text(), "Lv. 3");
  ASSERT_NE(popup->cardSliderTween(), nullptr);
  driver.Step(15);
  EXPECT_GT(slider->value(), 0.25f);
  EXPECT_LT(slider->value(), 1.0f);
  // 15 + 16 = 31 frames, just over half a second, after which the tween has ended and cleared its
  // pointer.
  driver.Step(16);
  EXPECT_EQ(popup->cardSliderTween(), nullptr);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_EQ(PopupLabel("MainContainer/CardSlider/Progress")->text(), "1/4");
}

}  // namespace
