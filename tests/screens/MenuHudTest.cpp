// The menu HUD's counters, the slide-in banner and the hero box, at 60 frames per second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterEvents.h"
#include "battle/Hero.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Slider.h"
#include "foundation/tables/LootProfile.h"
#include "progression/HeroData.h"
#include "progression/LootData.h"
#include "progression/LootEvents.h"
#include "progression/MonsterMissionManager.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "screens/UICurrentHeroBox.h"
#include "screens/UIGameButton.h"
#include "screens/UILootBar.h"
#include "screens/UIMenuHudNotification.h"
#include "screens/UIMenuHudPanel.h"
#include "screens/UIStatusBarCharacter.h"
#include "screens/templates/MenuTemplates.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// The spaces of the pattern are printed even where no digit stands before them: 999 gets two
// leading spaces and 1000 gets one. From seven digits on there is no padding, and the front group
// grows without another separator, so 1234567890 becomes "1234 567 890". Zero is the exception and
// comes out as a bare "0".
TEST(UILootBarFormat, WritesThePatternsSpacesEvenWithoutDigitsBeforeThem) {
  struct Case {
    int64_t amount;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {0, "0"},
      {7, "  7"},
      {999, "  999"},
      {1000, " 1 000"},
      {65432, " 65 432"},
      {999999, " 999 999"},
      {1234567, "1 234 567"},
      {1234567890, "1234 567 890"},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(UILootBar::FormatAmount(c.amount), c.text) << "amount " << c.amount;
}

// The tests set a balance first and make the HUD afterwards, so the bar starts at that amount
// without counting up to it. Changes made after that reach the bar through the loot events and are
// animated as the driver steps frames.
class MenuHudTest : public ScreensFixture {
 protected:
  PlayerLootManager& loot() { return player().LootManager(); }
  // Reaches an exact balance through the manager's own add and spend calls: holding 300, a request
  // for 999 adds 699. An equal amount raises no change. If the expense fails, the assertion
  // records it but returns only from this helper, not from the calling test.
  void SetCoins(int amount) {
    const int now = loot().GetLoot("lootCoin").Amount();
    if (amount > now) loot().Add("lootCoin", amount - now, CurrencyReason::unknown);
    if (amount < now)
      ASSERT_TRUE(loot().TryExpense("lootCoin", now - amount, CurrencyReason::unknown));
  }
  // Places the panel under the canvas. The result is null if the template cannot be instantiated
  // or has no panel component.
  UIMenuHudPanel* MakeHud() {
    engine::Object* o =
        engine::Resources::Instantiate(MenuTemplates::kMenuHudPanel, &canvasObject());
    return o ? o->GetComponent<UIMenuHudPanel>() : nullptr;
  }
  static std::string Text(UILootBar& bar) {
    return bar.gameObject().FindChild("Amount")->GetComponent<engine::Label>()->text();
  }
  // The number a counter text shows.
  static int Value(UILootBar& bar) {
    // The spaces have to go before parsing, since stoi stops at the first inner one: " 1 000"
    // would read as 1. A text without digits makes stoi throw.
    std::string digits;
    for (char ch : Text(bar))
      if (ch != ' ') digits += ch;
    return std::stoi(digits);
  }
  static engine::Object& Icon(UILootBar& bar) { return *bar.gameObject().FindChild("Icon"); }
};

TEST_F(MenuHudTest, EachBarShowsItsLootAndIcon) {
  SetCoins(999);
  UIMenuHudPanel* hud = MakeHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->coinsBar(), nullptr);
  ASSERT_NE(hud->rubyBar(), nullptr);
  EXPECT_EQ(Text(*hud->coinsBar()), "  999");
  EXPECT_EQ(Icon(*hud->coinsBar()).GetComponent<engine::Image>()->sprite(), "UI/lootCoin");
  EXPECT_EQ(Icon(*hud->rubyBar()).GetComponent<engine::Image>()->sprite(), "UI/lootRuby");
  EXPECT_EQ(Text(*hud->rubyBar()), UILootBar::FormatAmount(loot().GetLoot("lootRuby").Amount()));
  EXPECT_FALSE(hud->coinsBar()->gameObject().FindChild("Generation")->activeSelf());
}

TEST_F(MenuHudTest, ACoinChangeCountsOverAFifthOfASecondThenPunchesTheIcon) {
  SetCoins(999);
  UIMenuHudPanel* hud = MakeHud();
  UILootBar& bar = *hud->coinsBar();
  loot().Add("lootCoin", 1, CurrencyReason::unknown);
  // The target moves at once, in the same call that adds the coin, while the text still has to
  // count up to it.
  EXPECT_EQ(bar.lastTargetAmount(), 1000);
  // 13 frames are about 0.217 s, just past the 0.2 s count.
  driver.Step(13);
  EXPECT_EQ(Text(bar), " 1 000");

  // A larger change shows the count in between at the tenth of a second.
  loot().Add("lootCoin", 1000, CurrencyReason::unknown);
  driver.Step(6);
  // Strict bounds at the halfway point show that the count is under way without fixing the shape
  // of its curve.
  EXPECT_GT(Value(bar), 1000);
  EXPECT_LT(Value(bar), 2000);
  driver.Step(7);
  EXPECT_EQ(Text(bar), " 2 000");
}

TEST_F(MenuHudTest, TheIconPunchesFromThreeTenthsForAFifthOfASecond) {
  SetCoins(100);
  UIMenuHudPanel* hud = MakeHud();
  UILootBar& bar = *hud->coinsBar();
  loot().Add("lootCoin", 50, CurrencyReason::unknown);
  EXPECT_TRUE(bar.isPunching());
  bool steadyBefore = true, movedDuring = false;
  // 36 frames are 0.6 s, a tenth of a second past the end of the punch at 0.5 s.
  for (int frame = 1; frame <= 36; ++frame) {
    driver.Step();
    const float scale = Icon(bar).localScale().x;
    const float t = frame / 60.0f;
    // The limits leave out the frames on the boundaries, 18 (0.3 s) and 30 (0.5 s), where rounding
    // could decide either way. Frames 1 to 17 must have a scale of exactly 1, and frames 19 to 29
    // count as being inside the punch.
    if (t < 0.29f && scale != 1) steadyBefore = false;
    // One displaced frame is enough, because a punch can swing back through a scale of 1 on its
    // way.
    if (t > 0.31f && t < 0.49f && std::abs(scale - 1) > 0.01f) movedDuring = true;
  }
  EXPECT_TRUE(steadyBefore);
  EXPECT_TRUE(movedDuring);
  EXPECT_FALSE(bar.isPunching());
  // The scale must come back to exactly 1, or each later punch would start from what the last one
  // left behind.
  EXPECT_EQ(Icon(bar).localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(bar.gameObject().FindChild("Amount")->localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(MenuHudTest, TwoChangesInOneFrameCountOneAfterTheOtherWithOnePunch) {
  SetCoins(1000);
  UIMenuHudPanel* hud = MakeHud();
  UILootBar& bar = *hud->coinsBar();
  loot().Add("lootCoin", 500, CurrencyReason::unknown);
  loot().Add("lootCoin", 500, CurrencyReason::unknown);
  // Both changes are already in the target, although the text will run through them as two
  // separate counts of 0.2 s each.
  EXPECT_EQ(bar.lastTargetAmount(), 2000);
  driver.Step(6);  // 0.1 s: the first count, 1000 to 1500
  EXPECT_GT(Value(bar), 1000);
  EXPECT_LT(Value(bar), 1500);
  driver.Step(12);  // 0.3 s: the second, 1500 to 2000
  EXPECT_GT(Value(bar), 1500);
  EXPECT_LT(Value(bar), 2000);
  // 26 frames in all, about 0.433 s: past the end of the second count at 0.4 s, but before the
  // punch ends at 0.5 s.
  driver.Step(8);
  EXPECT_EQ(Text(bar), " 2 000");
  // The punch of the first change ends at half a second; a change during it adds none.
  EXPECT_TRUE(bar.isPunching());
  loot().Add("lootCoin", 1, CurrencyReason::unknown);
  // 33 frames in all, 0.55 s. Had the coin added at 0.433 s started a punch of its own, that one
  // would run until about 0.933 s and the bar would still be punching here.
  driver.Step(7);
  EXPECT_FALSE(bar.isPunching());
  EXPECT_EQ(Icon(bar).localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(MenuHudTest, AChangeThatComesWhileTheCounterRunsWaitsForIt) {
  SetCoins(1000);
  UIMenuHudPanel* hud = MakeHud();
  UILootBar& bar = *hud->coinsBar();
  loot().Add("lootCoin", 1000, CurrencyReason::unknown);
  driver.Step(6);
  loot().Add("lootCoin", 1000, CurrencyReason::unknown);
  driver.Step(6);  // 0.2 s: the first count has just ended
  // At 12 frames the two counts meet, so the range allows the first to be a little short of 2000
  // or the second to have just begun. A count that restarted on the second change would not fit so
  // closely around 2000.
  EXPECT_GE(Value(bar), 1950);
  EXPECT_LE(Value(bar), 2100);
  // 26 frames in all, about 0.433 s, cover both counts of 0.2 s.
  driver.Step(14);
  EXPECT_EQ(Text(bar), " 3 000");
}

TEST_F(MenuHudTest, ANoChangeOrAnotherLootLeavesTheBarAlone) {
  SetCoins(500);
  UIMenuHudPanel* hud = MakeHud();
  UILootBar& bar = *hud->coinsBar();
  // The events are raised directly, so the real balance stays at 500. This one names the bar's own
  // loot with a change of 0, and its amount of 9000 would show at once if the bar took it over
  // regardless. The next one has a real change but belongs to another loot.
  loot().Events().OnLootUpdated(LootProfile::Create("lootCoin", 9000), 0, CurrencyReason::unknown);
  loot().Events().OnLootUpdated(LootProfile::Create("lootRuby", 9000), 10, CurrencyReason::unknown);
  EXPECT_FALSE(bar.isPunching());
  // 40 frames, about 0.67 s, are longer than a count and a punch, so a delayed reaction would show
  // as well.
  driver.Step(40);
  EXPECT_EQ(Text(bar), "  500");
  EXPECT_EQ(bar.lastTargetAmount(), 500);
}

TEST_F(MenuHudTest, ADisabledBarHearsNothing) {
  SetCoins(500);
  UIMenuHudPanel* hud = MakeHud();
  hud->gameObject().SetActive(false);
  loot().Add("lootCoin", 100, CurrencyReason::unknown);
  // The balance is 600 by now, but the target keeps its old value while the panel is inactive.
  EXPECT_EQ(hud->coinsBar()->lastTargetAmount(), 500);
  hud->gameObject().SetActive(true);
  loot().Add("lootCoin", 100, CurrencyReason::unknown);
  // 700 includes the 100 that went unheard. Adding only the latest change to the stale 500 would
  // give 600.
  EXPECT_EQ(hud->coinsBar()->lastTargetAmount(), 700);
}

// Holds one banner wired to the player's monster missions. The tests raise completion events on
// that manager and then follow the main panel's position, its activity and the quest's widgets
// frame by frame.
class MenuBannerTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    engine::Object* o =
        engine::Resources::Instantiate(MenuTemplates::kMenuHudNotification, &canvasObject());
    ASSERT_NE(o, nullptr);
    banner = o->GetComponent<UIMenuHudNotification>();
    ASSERT_NE(banner, nullptr);
    mainPanel = engine::RectTransform::Of(*o->FindChild("MainPanel"));
    // The resting height and the size are read before any banner plays, because a completed
    // mission moves the panel away to a y equal to its height.
    restY = mainPanel->anchoredPosition().y;
    height = mainPanel->size().y;
    banner->Init(player().MonsterMissions());
  }
  engine::Object& Quest() { return *mainPanel->gameObject().FindChild("QuestCompleted"); }
  std::string Monster() {
    return Quest().FindChild("MonsterImage")->GetComponent<engine::Image>()->sprite();
  }
  float SliderValue() {
    return Quest().FindChild("Slider")->GetComponent<engine::Slider>()->value();
  }

  UIMenuHudNotification* banner = nullptr;
  engine::RectTransform* mainPanel = nullptr;
  float restY = 0;
  float height = 0;
};

TEST_F(MenuBannerTest, TwoQuestsAtOnceShowTwoBannersInTurnWithTheSecondMonster) {
  EXPECT_FALSE(mainPanel->gameObject().activeSelf());
  MonsterMisionEvents& events = player().MonsterMissions().Events();
  // Both events come before any frame is stepped. The second replaces the picture while the first
  // banner is still out of view, which is why both banners show monsterB.
  events.OnMonsterMissionCompleted("monsterA");
  events.OnMonsterMissionCompleted("monsterB");
  EXPECT_TRUE(mainPanel->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(mainPanel->anchoredPosition().y, height);
  EXPECT_EQ(Monster(), "Monsters/monsterB");
  EXPECT_FLOAT_EQ(SliderValue(), 0.5f);

  // Frames at which the banner arrived at its resting height, and what it showed then.
  std::vector<int> arrivals;
  bool atRest = false;
  // 360 frames are 6 s, enough for two banners of 2.5 s each and for seeing that no third one
  // follows.
  for (int frame = 1; frame <= 360; ++frame) {
    driver.Step();
    const bool rest = mainPanel->gameObject().activeSelf() &&
                      std::abs(mainPanel->anchoredPosition().y - restY) < 0.01f;
    // Only the change from moving to resting is recorded. Without atRest, every frame the banner
    // stands still would count as an arrival.
    if (rest && !atRest) {
      arrivals.push_back(frame);
      EXPECT_EQ(Monster(), "Monsters/monsterB") << "arrival at frame " << frame;
    }
    atRest = rest;
  }
  ASSERT_EQ(arrivals.size(), 2u);
  // With exact timing the arrivals are at frames 15 and 165, and the second banner is over near
  // frame 300.
  EXPECT_NEAR(arrivals[0], 15, 1);                 // a quarter of a second
  EXPECT_NEAR(arrivals[1] - arrivals[0], 150, 2);  // 2.5 s a banner
  EXPECT_FALSE(mainPanel->gameObject().activeSelf());
  EXPECT_FALSE(banner->isShowing());
}

TEST_F(MenuBannerTest, TheBarFillsFromFourTenthsAfterTheBannerIsIn) {
  engine::Image* fill = Quest().Find("Slider/Fill")->GetComponent<engine::Image>();
  // Taken before the event, since the flash changes the colour and the end of the test compares
  // against this value.
  const engine::Color start = fill->color();
  player().MonsterMissions().Events().OnMonsterMissionCompleted("monsterA");
  engine::Object* text = Quest().FindChild("Text");
  EXPECT_FALSE(text->activeSelf());
  // The fill starts 0.4 s after the banner has arrived at 0.25 s, so at 0.65 s, which is frame 39.
  // Frame 38 is the last one where the slider must still be at its starting half.
  driver.Step(38);  // 0.63 s
  EXPECT_FLOAT_EQ(SliderValue(), 0.5f);
  driver.Step(8);  // 0.77 s
  EXPECT_GT(SliderValue(), 0.5f);
  EXPECT_LT(SliderValue(), 1.0f);
  EXPECT_FALSE(text->activeSelf());
  // 59 frames in all: the slider is full, the text is out and the flash has begun.
  driver.Step(13);  // 0.98 s
  EXPECT_FLOAT_EQ(SliderValue(), 1.0f);
  EXPECT_TRUE(text->activeSelf());
  EXPECT_NE(fill->color(), start);  // the flash runs from 0.95 s to 1.25 s
  // 79 frames in all, about 1.32 s, are past the end of the flash at 1.25 s.
  driver.Step(20);
  EXPECT_EQ(fill->color(), start);
}

class HeroBoxTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    heroes = &player().HeroManager();
    id = heroes->GetCurrentHeroId();
    std::unique_ptr<HeroData> data = heroes->GetCurrentHeroData();
    ASSERT_NE(data, nullptr);
    // The hero is created with the same characterEvents object that the tests later hand to the
    // box, so both work with one source of events.
    hero = Hero::Create(*data, player().WeaponManager().Events(), characterEvents);
    ASSERT_NE(hero, nullptr);
    engine::Object* o =
        engine::Resources::Instantiate(MenuTemplates::kCurrentHeroBox, &canvasObject());
    box = o->GetComponent<UICurrentHeroBox>();
    upgrade = o->FindChild("UpgradeButton")->GetComponent<UIGameButton>();
  }
  // Cards short of (or at) the next level's objective.
  void SetCardsReady(bool ready) {
    // Cards are only ever added here. With 10 needed and 3 held, false adds 6 and true adds 7.
    // After a call with false, true adds the last card, and repeating either call adds 0.
    std::unique_ptr<HeroData> data = heroes->GetHeroData(id);
    const int missing = data->CardAmountNeededBase() - data->CardCollectedCount();
    heroes->AddCards(id, ready ? missing : missing - 1);
  }
  void SetCoins(int amount) {
    PlayerLootManager& loot = player().LootManager();
    const int now = loot.GetLoot("lootCoin").Amount();
    if (amount > now) loot.Add("lootCoin", amount - now, CurrencyReason::unknown);
    if (amount < now) loot.TryExpense("lootCoin", now - amount, CurrencyReason::unknown);
  }
  std::string PriceText() {
    return box->gameObject().Find("UpgradeButton/Price")->GetComponent<engine::Label>()->text();
  }
  std::string LevelText() {
    return box->gameObject().FindChild("Level")->GetComponent<engine::Label>()->text();
  }

  PlayerHeroManager* heroes = nullptr;
  std::string id;
  CharacterEvents characterEvents;
  Hero* hero = nullptr;
  UICurrentHeroBox* box = nullptr;
  UIGameButton* upgrade = nullptr;
};

TEST_F(HeroBoxTest, TheButtonIsEnabledOnlyWhenCardsAndCoinsAllow) {
  // When both are short, the missing cards are named first, as the second case shows. A
  // coinsOverPrice of 0 means the exact price, which is enough to enable the button.
  struct Case {
    bool cards;
    int coinsOverPrice;
    bool interactable;
    const char* explanation;
  };
  // clang-format off
  const Case cases[] = {
      {false, 1000, false, "You need more cards"},
      {false, -1,   false, "You need more cards"},
      {true,  -1,   false, "You don't have enough coins"},
      {true,  0,    true,  ""},
  };
  // clang-format on
  const int price = heroes->GetLevelUpPriceAmount(id);
  // Cards cannot be taken away again, so the cases without enough cards have to come before those
  // with enough.
  SetCardsReady(false);
  box->Init(*hero, characterEvents);
  for (const Case& c : cases) {
    SCOPED_TRACE("cards " + std::to_string(c.cards) + ", coins over price " +
                 std::to_string(c.coinsOverPrice));
    if (c.cards) SetCardsReady(true);
    SetCoins(price + c.coinsOverPrice);
    box->UpdateUpgradePrice();
    EXPECT_EQ(upgrade->interactable(), c.interactable);
    EXPECT_EQ(upgrade->disabledExplanation(), c.explanation);
  }
  EXPECT_EQ(PriceText(), LootProfile::Create("lootCoin", price).ToString());
  // A coin change refreshes the box by itself.
  SetCoins(price - 1);
  // UpdateUpgradePrice is not called between these two changes, so the button can only have
  // followed the coins through the loot events.
  EXPECT_FALSE(upgrade->interactable());
  SetCoins(price);
  EXPECT_TRUE(upgrade->interactable());
}

TEST_F(HeroBoxTest, AnUpgradeSpendsAndLevelsUpThenShowsTheNextPrice) {
  const int level = heroes->GetHeroData(id)->Level();
  const int price = heroes->GetLevelUpPriceAmount(id);
  SetCardsReady(true);
  // The 40 coins on top must be left over, which proves that exactly the price was spent.
  SetCoins(price + 40);
  box->Init(*hero, characterEvents);
  UIStatusBarCharacter* bar =
      box->gameObject().FindChild("HeroHpBar")->GetComponent<UIStatusBarCharacter>();
  EXPECT_EQ(bar->character(), hero);
  EXPECT_EQ(LevelText(), "Lv. " + std::to_string(level));
  ASSERT_TRUE(upgrade->interactable());
  driver.Step();
  ASSERT_TRUE(ui.Tap("Canvas/CurrentHeroBox(Clone)/UpgradeButton"));
  driver.Step(2);
  EXPECT_EQ(player().LootManager().GetLoot("lootCoin").Amount(), 40);
  EXPECT_EQ(heroes->GetHeroData(id)->Level(), level + 1);
  EXPECT_EQ(LevelText(), "Lv. " + std::to_string(level + 1));
  const int nextPrice = heroes->GetLevelUpPriceAmount(id);
  // If both prices were equal, the text check below would also pass with a text that was never
  // refreshed.
  EXPECT_NE(nextPrice, price);
  EXPECT_EQ(PriceText(), LootProfile::Create("lootCoin", nextPrice).ToString());
  // The cards went into the level.
  EXPECT_FALSE(upgrade->interactable());
  EXPECT_EQ(upgrade->disabledExplanation(), "You need more cards");
}

TEST_F(HeroBoxTest, AnUpgradeShortOfCoinsOrCardsSpendsNothing) {
  const int price = heroes->GetLevelUpPriceAmount(id);
  const int level = heroes->GetHeroData(id)->Level();
  box->Init(*hero, characterEvents);
  SetCardsReady(false);
  SetCoins(price * 2);
  // Calling the handler directly goes past the disabled button, so the handler itself has to
  // refuse. Here the coins are plentiful and one card is missing.
  box->OnUpgradeButtonClicked();
  EXPECT_EQ(player().LootManager().GetLoot("lootCoin").Amount(), price * 2);
  // Now the cards suffice and a single coin is missing. The level check at the end covers both
  // attempts.
  SetCardsReady(true);
  SetCoins(price - 1);
  box->OnUpgradeButtonClicked();
  EXPECT_EQ(player().LootManager().GetLoot("lootCoin").Amount(), price - 1);
  EXPECT_EQ(heroes->GetHeroData(id)->Level(), level);
}

}  // namespace
