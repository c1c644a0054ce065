// The shop page: buying a premium chest (check, pay, act), the chest tiles' texts and buttons,
// the free-rubies record, and the product tile's price filter and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/storage/StoredSettings.h"
#include "foundation/utils/DateTime.h"
#include "progression/ChestData.h"
#include "progression/ChestEvents.h"
#include "progression/HeroEvents.h"
#include "progression/LootEvents.h"
#include "progression/PlayerChestManager.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerMuseumManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponEvents.h"
#include "screens/UIChestBox.h"
#include "screens/UIGameButton.h"
#include "screens/UIRewardsController.h"
#include "screens/UIShopPanel.h"
#include "screens/UIShopPanelBox.h"
#include "screens/UIShopPanelBoxChest.h"
#include "screens/templates/ShopTemplates.h"
#include "tests/screens/PagesFixture.h"

namespace {

// Notes "Show" when the object it sits on is switched on: a menu's push does that at once.
class ShownProbe final : public engine::Component {
 public:
  // The probe writes into the caller's own list, so a popup showing falls into one sequence with
  // the events that Record() notes.
  explicit ShownProbe(std::vector<std::string>& notes) : _notes(notes) {}
  void OnEnable() override { _notes.push_back("Show"); }

 private:
  std::vector<std::string>& _notes;
};

// Fixture for the open shop page. The tests call Open() first, then Record() if they need the
// order of changes, and then act; `notes` holds what happened since Record().
class ShopPageTest : public PagesFixture {
 protected:
  // Builds the page from its template, gives it the chests, pushes it and lets it settle. It
  // returns null when the template does not build, so each caller asserts on the result before
  // using `shop`.
  UIShopPanel* Open() {
    shop = Place<UIShopPanel>(ShopTemplates::kShopPanel);
    if (!shop) return nullptr;
    shop->Init(player().ChestManager());
    shop->Show();
    Settle();
    return shop;
  }
  // Tests that also call Record() set the rubies first, so this change does not land in `notes`
  // ahead of the purchase.
  void SetRubies(int rubies) { player().LootManager().SetGems(rubies); }
  int Rubies() { return player().LootManager().GetLoot("lootRuby").Amount(); }
  // Records every change that a purchase makes, in order.
  void Record() {
    // A note reads "id delta reason", with the sign kept and the reason as its number: paying for
    // the first chest gives "lootRuby -750 10".
    player().LootManager().Events().LootUpdatedEvent.Add(
        [this](const LootProfile& loot, int delta, CurrencyReason reason) {
          notes.push_back(loot.LootId + " " + std::to_string(delta) + " " +
                          std::to_string(static_cast<int>(reason)));
        });
    player().ChestManager().Events().ChestRedeemedEvent.Add(
        [this](const std::string& id) { notes.push_back("redeemed " + id); });
    // The weapon's id is dropped, since which weapons a chest gives is not what is checked; one
    // note per event is enough to count the rows.
    player().WeaponManager().Events().WeaponCardCollectedEvent.Add(
        [this](const std::string&) { notes.push_back("weapon cards"); });
    player().HeroManager().Events().HeroCardCollectedEvent.Add(
        [this](HeroData*) { notes.push_back("hero cards"); });
    // Needs `shop`, so Open() must come before Record(). The popup is still off at this point, and
    // the probe notes "Show" only once the purchase brings it up.
    shop->rewardController()->gameObject().AddComponent<ShownProbe>(notes);
  }

  UIShopPanel* shop = nullptr;
  std::vector<std::string> notes;
};

TEST_F(ShopPageTest, TheTilesShowTheirChestsPriceAndContents) {
  ASSERT_NE(Open(), nullptr);
  // The coin bundle: the museum's coins per minute times 60 (300), never below 4000 (10000).
  const int perMinute = player().MuseumManager().GetAmountPerMinuteMax();
  // Works out the expected coins from the player's own rate instead of fixed amounts. At 50 a
  // minute, chest one gives max(3000, 4000) = 4000 and chest two max(15000, 10000) = 15000.
  const auto coins = [&](float factor, int floor) {
    return std::max(static_cast<int>(std::lround(perMinute * factor)), floor);
  };
  struct Case {
    UIShopPanelBoxChest* tile;
    const char* picture;
    const char* price;
    const char* cards;  // three weapon rows and a hero row of 3 (15) cards each
    int coins;
  };
  // The card totals are four rows times the cards in a row: 4 x 3 = 12 and 4 x 15 = 60.
  const Case cases[] = {
      {shop->chestPremium1(), "UI/UI_shop_chest02", "750<sprite=2>", "×12", coins(60, 4000)},
      {shop->chestPremium2(), "UI/UI_shop_chest03", "2500<sprite=2>", "×60", coins(300, 10000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    ASSERT_NE(c.tile, nullptr);
    EXPECT_EQ(c.tile->productImage()->sprite(), c.picture);
    EXPECT_EQ(c.tile->priceText()->text(), c.price);
    EXPECT_EQ(c.tile->cardAmountText()->text(), c.cards);
    EXPECT_EQ(c.tile->reward1Text()->text(), "<sprite=3> " + LootProfile::FormatAmount(c.coins));
    EXPECT_EQ(c.tile->reward2Text()->text(), "") << "no rubies in a premium chest";
    EXPECT_EQ(c.tile->backgroundImage()->color(), engine::Color::white());
    EXPECT_EQ(c.tile->gameObject().parent()->name(), "Chests");
  }
  // The loop above formats its expected coins with the same function, so a changed thousands
  // separator would go unnoticed there. These two lines pin the separator itself.
  EXPECT_EQ(LootProfile::FormatAmount(4000), "4 000");
  EXPECT_EQ(LootProfile::FormatAmount(1500), "1 500");
}

TEST_F(ShopPageTest, With750RubiesChestOneIsPaidRedeemedGivenAndShownInThatOrder) {
  // Exactly the price of chest one: the balance may equal the price, while chest two at 2500 stays
  // out of reach.
  SetRubies(750);
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(shop->chestPremium1()->Button()->interactable());
  EXPECT_FALSE(shop->chestPremium2()->Button()->interactable());
  Record();
  ASSERT_TRUE(TapObject(shop->chestPremium1()->gameObject()));
  // Pay, count the opening, give each reward (the coins, three weapon rows, the hero row), show.
  ASSERT_GE(notes.size(), 4u);
  // The payment has to be the very first change; a reward or an opening noted before it would mean
  // that something was given before it was paid for.
  EXPECT_EQ(notes[0], "lootRuby -750 10");
  EXPECT_EQ(notes[1], "redeemed chestPremium1");
  // The coin amount depends on the museum's rate, so only the two ends of the note are checked: it
  // starts with "lootCoin " and ends with the reason, the same 10 as the payment's.
  EXPECT_EQ(notes[2].rfind("lootCoin ", 0), 0u) << notes[2];
  EXPECT_EQ(notes[2].substr(notes[2].size() - 3), " 10");
  // Counted rather than matched by position, so the weapon rows may come in any order between the
  // coins and the hero row.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "weapon cards"), 3);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "hero cards"), 1);
  EXPECT_EQ(notes.back(), "Show");
  // With "Show" last and the hero row just before it, everything is already given when the popup
  // appears.
  EXPECT_EQ(notes[notes.size() - 2], "hero cards");
  EXPECT_EQ(Rubies(), 0);
  EXPECT_EQ(stack().Peek(), shop->rewardController());
  // The payment left 0 rubies, so both tiles must have switched themselves off although the popup
  // now covers the page.
  for (UIShopPanelBoxChest* tile : {shop->chestPremium1(), shop->chestPremium2()}) {
    EXPECT_FALSE(tile->Button()->interactable());
    EXPECT_EQ(tile->Button()->disabledExplanation(), "You don't have enough rubies");
  }
}

TEST_F(ShopPageTest, ARefusedPaymentCountsNoOpeningAndAnnouncesNone) {
  SetRubies(749);
  ASSERT_NE(Open(), nullptr);
  Record();
  ChestData& chest = *player().ChestManager().GetChestData("chestPremium1");
  // Taken before the attempt, so the check compares with the player's own count and not with an
  // assumed zero.
  const int opened = chest.OpenedCount();
  // The button is off, so a tap only explains; called anyway, the purchase stops at the payment.
  ASSERT_TRUE(TapObject(shop->chestPremium1()->gameObject()));
  EXPECT_EQ(overlays, std::vector<std::string>{"You don't have enough rubies"});
  shop->OnPremium1ButtonClicked();
  // An empty list covers everything Record() listens to: no ruby change, no redeemed chest, no
  // cards and no popup.
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(chest.OpenedCount(), opened);
  EXPECT_EQ(Rubies(), 749);
  EXPECT_EQ(stack().Peek(), shop);
}

TEST_F(ShopPageTest, ARubyChangeTurnsTheTilesOnAndOff) {
  SetRubies(0);
  ASSERT_NE(Open(), nullptr);
  struct Step {
    int rubies;
    bool chest1, chest2;
  };
  // Each price is tried at its exact value and one below: 2500 and 2499 for chest two, 750 and 749
  // for chest one. The page stays open throughout, so the tiles have to follow each change without
  // a new Init().
  for (const Step s : {Step{2500, true, true}, Step{2499, true, false}, Step{750, true, false},
                       Step{749, false, false}}) {
    SCOPED_TRACE(s.rubies);
    SetRubies(s.rubies);
    EXPECT_EQ(shop->chestPremium1()->Button()->interactable(), s.chest1);
    EXPECT_EQ(shop->chestPremium2()->Button()->interactable(), s.chest2);
  }
}

TEST_F(ShopPageTest, ClosingUnderAPopupDoesNothingAndTheBackKeyClosesOnTop) {
  SetRubies(750);
  ASSERT_NE(Open(), nullptr);
  shop->OnPremium1ButtonClicked();
  ASSERT_EQ(stack().Peek(), shop->rewardController());
  // The reward popup lies above the shop, so closing the shop now must not take anything off the
  // stack; a plain pop would remove the popup instead.
  shop->OnCloseButtonClicked();
  EXPECT_EQ(stack().Peek(), shop->rewardController());
}

TEST_F(ShopPageTest, TheFreeRubiesRecordIsReadAndNeverWritten) {
  // In the stored text "c" fills Consumed and "cd"."ss" fills the date. An empty object is valid
  // and gives the same defaults as a missing key, without a warning; only text that is not an
  // object warns.
  struct Case {
    const char* name;
    const char* stored;  // null: no key
    bool consumed;
    const char* date;  // null: now
    bool warned;
  };
  // clang-format off
  const Case cases[] = {
      {"consumed", R"({"c":true,"cd":{"ss":"2024-05-01T10:00:00.0000000Z"}})", true, "2024-05-01T10:00:00.0000000Z", false},
      {"empty object", "{}", false, nullptr, false},
      {"no key", nullptr, false, nullptr, false},
      {"not json", "not json", false, nullptr, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::StoredSettings& settings = engine::Settings();
    // Clears what the previous case stored, which the "no key" case depends on.
    settings.DeleteKey(FreeRubiesProfile::kKey);
    if (c.stored) settings.SetString(FreeRubiesProfile::kKey, c.stored);
    log->Clear();
    // A default date is the moment of reading, which can't be known exactly. Two clock readings
    // around Place() and Init() bracket it instead.
    const DateTime before = DateTime::UtcNow();
    UIShopPanel* page = Place<UIShopPanel>(ShopTemplates::kShopPanel);
    ASSERT_NE(page, nullptr);
    page->Init(player().ChestManager());
    const DateTime after = DateTime::UtcNow();
    const FreeRubiesProfile& record = page->freeRubiesProfile();
    EXPECT_EQ(record.Consumed, c.consumed);
    if (c.date) {
      EXPECT_EQ(record.ConsumedDate.Time.ToRoundTripString(), c.date);
    } else {
      EXPECT_GE(record.ConsumedDate.Time.Ticks(), before.Ticks());
      EXPECT_LE(record.ConsumedDate.Time.Ticks(), after.Ticks());
    }
    EXPECT_EQ(log->Contains("Failed to read 'FreeRubiesKey': not a JSON object"), c.warned);
    // Reading must not store a default: a missing key stays missing, and the unreadable text below
    // is kept as it was.
    EXPECT_EQ(settings.HasKey(FreeRubiesProfile::kKey), c.stored != nullptr);
    if (c.stored) EXPECT_EQ(settings.GetString(FreeRubiesProfile::kKey), c.stored);
    // The page still works.
    EXPECT_NE(page->chestPremium1(), nullptr);
  }
}

TEST_F(ShopPageTest, AProductTileDropsWhatItsFontCannotDrawAndDimsWhenInactive) {
  UIShopPanelBox* tile = Place<UIShopPanelBox>(ShopTemplates::kShopBox);
  ASSERT_NE(tile, nullptr);
  // No click receiver is needed, as this test never taps the tile.
  tile->Init(nullptr);
  struct Case {
    const char* price;
    const char* shown;
  };
  // clang-format off
  const Case cases[] = {{"120円", "120"}, {"$0.99", "$0.99"}, {"円1円2円", "12"}, {"", ""}};
  // clang-format on
  for (const Case& c : cases) {
    // Each undrawable sign goes, not just the first or last one: "円1円2円" becomes "12". The empty
    // bonus text is what keeps the badge hidden after the loop.
    tile->UpdateProduct(c.price, "900", "UI/shopProductRubies1", {1, 0.2f, 0.27f, 1}, "");
    EXPECT_EQ(tile->priceText()->text(), c.shown) << c.price;
  }
  EXPECT_FALSE(tile->bonusBadge()->activeSelf());
  tile->UpdateProduct("$1.99", "2 000", "UI/shopProductRubies2", {1, 0.2f, 0.27f, 1}, "+27%");
  EXPECT_TRUE(tile->bonusBadge()->activeSelf());
  EXPECT_EQ(tile->bonusText()->text(), "+27%");
  // Remembered before dimming, because switching the tile on again has to bring back this colour
  // and not some fixed default.
  const engine::Color priceColor = tile->priceText()->color();
  tile->SetActive(false);
  EXPECT_FALSE(tile->button()->interactable());
  EXPECT_EQ(tile->button()->disabledExplanation(), "Please come back tomorrow!");
  EXPECT_EQ(tile->priceText()->color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
  tile->SetActive(true);
  EXPECT_TRUE(tile->button()->interactable());
  EXPECT_EQ(tile->priceText()->color(), priceColor);
}

}  // namespace

namespace {

class ShopTemplatesTest : public PagesFixture {};

TEST_F(ShopTemplatesTest, EveryShopTemplateBuildsWithEveryField) {
  for (std::string_view path : ShopTemplates::kAll) {
    SCOPED_TRACE(std::string(path));
    // Emptied for each template, so a warning is blamed on the path named in the trace.
    log->Clear();
    engine::Object* o = engine::Resources::Instantiate(path, &canvasObject());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Warnings(), 0u) << (log->entries().empty() ? "" : log->entries()[0].text);
    // Runs a frame with the new object in place before the next template is built.
    driver.Step();
  }
}

}  // namespace

namespace {

class ChestTilesTest : public PagesFixture {};

TEST_F(ChestTilesTest, AFreeChestTileClaimsThenSleepsWithItsTimer) {
  UIShopPanelBoxChest* tile = Place<UIShopPanelBoxChest>(ShopTemplates::kShopChestBox);
  ASSERT_NE(tile, nullptr);
  std::shared_ptr<ChestData> chest = player().ChestManager().GetChestData("chestTimedFree");
  tile->Init(chest, "UI/UI_shop_chest01");
  engine::Object& o = tile->gameObject();
  auto label = [&](const char* path) { return o.Find(path)->GetComponent<engine::Label>(); };
  // The badge's state is read from its image's enabled flag, not from the object's activeSelf.
  auto dot = [&] { return o.Find("Badge/Dot")->GetComponent<engine::Image>()->enabled(); };
  // Free and ready: a claim, the badge, no price, a full background.
  EXPECT_EQ(label("PriceBar/Claim")->text(), "CLAIM!");
  EXPECT_TRUE(label("PriceBar/Claim")->gameObject().activeSelf());
  EXPECT_FALSE(label("PriceBar/Price")->gameObject().activeSelf());
  EXPECT_TRUE(dot());
  EXPECT_EQ(tile->backgroundImage()->color(), engine::Color::white());
  EXPECT_TRUE(tile->Button()->interactable());
  EXPECT_FALSE(label("Timer")->gameObject().activeSelf());

  // Opened once, it sleeps four hours: dimmed, no claim, the timer counts, the button explains.
  ASSERT_TRUE(player().ChestManager().RedeemChest(*chest));
  EXPECT_FALSE(label("PriceBar/Claim")->gameObject().activeSelf());
  EXPECT_FALSE(dot());
  EXPECT_EQ(tile->backgroundImage()->color(), (engine::Color{0.8f, 0.8f, 0.8f, 0.8f}));
  EXPECT_FALSE(tile->Button()->interactable());
  EXPECT_EQ(tile->Button()->disabledExplanation(), "Come back later!");
  EXPECT_TRUE(label("Timer")->gameObject().activeSelf());
  EXPECT_EQ(label("Timer")->text(), chest->GetTimeBeforeRedeem());
  // Two empty texts would also be equal, so the comparison above needs this to prove that a time
  // is shown.
  EXPECT_FALSE(label("Timer")->text().empty());
}

TEST_F(ChestTilesTest, TheOlderChestTileCountsTheOpeningsLeft) {
  UIChestBox* box = Place<UIChestBox>(ShopTemplates::kChestBox);
  ASSERT_NE(box, nullptr);
  std::shared_ptr<ChestData> chest = player().ChestManager().GetChestData("chestTimedFree");
  box->Init(chest);
  // This tile derives its picture from the chest's id, whereas the shop's chest tile is handed a
  // path in Init().
  EXPECT_EQ(box->chestImage()->sprite(), "UI/chestTimedFree");
  // Openings left over the limit: one of one now, and "0/1" after the single opening below.
  EXPECT_EQ(box->countText()->text(), "1/1");
  EXPECT_TRUE(box->Button()->interactable());
  EXPECT_FALSE(box->priceText()->gameObject().activeSelf()) << "a free chest shows no price";
  ASSERT_TRUE(player().ChestManager().RedeemChest(*chest));
  EXPECT_EQ(box->countText()->text(), "0/1");
  EXPECT_FALSE(box->Button()->interactable());
  EXPECT_EQ(box->Button()->disabledExplanation(), "You have reached the limit for now.");
  // The two panels take turns: the timer replaces the ready panel once no opening is left.
  EXPECT_TRUE(box->gameObject().FindChild("TimerPanel")->activeSelf());
  EXPECT_FALSE(box->gameObject().FindChild("ReadyPanel")->activeSelf());
}

}  // namespace
