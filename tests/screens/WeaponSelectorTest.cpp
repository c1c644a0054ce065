// The battle's weapon bar: selection and confirmation by presses, the messages it sends, the
// empty slots, a weapon breaking and its repair, the pulse of the selected weapon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameState.h"
#include "battle/GameStateMessage.h"
#include "engine/resources/Resources.h"
#include "foundation/utils/Extensions.h"
#include "progression/CurrencyReason.h"
#include "progression/LootEvents.h"
#include "progression/PlayerLootManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponPrefab.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameWeapon.h"
#include "screens/UIGameWeaponSelector.h"
#include "screens/templates/BattleTemplates.h"
#include "screens/templates/TemplateParts.h"
#include "tests/screens/BattleScreensFixture.h"

namespace {

// Drives the battle's weapon bar by taps and by direct calls to its handlers, then checks what it
// sent, played and drew. Each message is reduced to a Sent, so a whole exchange can be compared as
// one list, its order and length included. SetUp builds the hero, the game state and the selector
// in that order and empties the records last, so a test sees only what it causes itself. Most
// checks on the widgets follow the call that changed them with no frame between.
struct Sent {
  GameStateMessage::Kind kind;
  bool isNew;
  bool operator==(const Sent&) const = default;
};

constexpr auto kSelected = GameStateMessage::Kind::WeaponSelected;
constexpr auto kConfirmed = GameStateMessage::Kind::WeaponConfirmed;

class WeaponSelectorTest : public BattleScreensFixture {
 protected:
  // Builds the scene bottom up: three equipped weapons, a hero, a state that knows the hero, then
  // the selector that is given all of them. A failed ASSERT here ends SetUp, and the test body is
  // then not run.
  void SetUp() override {
    BattleScreensFixture::SetUp();
    hero = MakeHero();
    ASSERT_NE(hero, nullptr);
    for (const char* id : {"weapon01", "weapon02", "weapon03"}) {
      WeaponData* w = player().WeaponManager().GetWeapon(id);
      ASSERT_NE(w, nullptr) << id;
      // Full HP gives a known start, so a test that wants a broken weapon has to break it itself.
      w->SetHP(w->HPMax());
      equipped.push_back(w);
    }
    // The hero holds the first weapon before the selector is initialised, which is why tests find
    // Widget(0) selected from the start.
    hero->OnWeaponChanged(equipped[0]);
    state = engine::Object::Create("GameController")->AddComponent<GameState>();
    state->Init(hero, nullptr);
    engine::Object* o =
        engine::Resources::Instantiate(BattleTemplates::kWeaponSelector, &canvasObject());
    ASSERT_NE(o, nullptr);
    // Press builds its path from this name, so the two have to change together.
    o->SetName("WeaponSelector");
    selector = o->GetComponent<UIGameWeaponSelector>();
    ASSERT_NE(selector, nullptr);
    // Added before Init, so the messages of Init and of the first frame land in the list too. That
    // is why it is cleared at the end of SetUp.
    gameEvents.GameStateMessageEvent.Add([this](const GameStateMessage& m) {
      const auto* selected = dynamic_cast<const WeaponSelected*>(&m);
      // The cast gives null for a message of another type, so isNew can be true only for a
      // WeaponSelected. A confirmation is therefore always expected as {kConfirmed, false}.
      sent.push_back({m.kind(), selected && selected->IsNewWeapon});
    });
    selector->Init(*hero, *state, gameEvents, equipped);
    driver.Step();
    sent.clear();
    audio->Clear();
  }

  UIGameWeapon* Widget(int i) { return selector->weapons()[static_cast<size_t>(i)]; }
  // The index counts from zero and includes empty slots: Press(3) taps Weapon3, the fourth widget.
  bool Press(int i) { return ui.Tap("Canvas/WeaponSelector/Weapon" + std::to_string(i)); }
  size_t Clicks() {
    size_t n = 0;
    // Each comparison adds 0 or 1, so n ends as the number of matching voices.
    for (const std::string& v : Voices()) n += v == "buttonClicked";
    return n;
  }

  Hero* hero = nullptr;
  GameState* state = nullptr;
  UIGameWeaponSelector* selector = nullptr;
  std::vector<WeaponData*> equipped;
  std::vector<Sent> sent;
};

TEST_F(WeaponSelectorTest, InTheFirstRoundOnePressOnTheCurrentWeaponConfirmsIt) {
  ASSERT_EQ(selector->selectedWeapon(), Widget(0));
  ASSERT_TRUE(Press(0));
  // One press sends both messages, selection first. The weapon is not new because the hero already
  // holds it.
  EXPECT_EQ(sent, (std::vector<Sent>{{kSelected, false}, {kConfirmed, false}}));
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(WeaponSelectorTest, InALaterRoundTheFirstPressSelectsSilentlyAndTheSecondConfirms) {
  // Ends the first round, after which a single press no longer confirms.
  selector->OnRoundEnded();
  ASSERT_TRUE(Press(0));
  EXPECT_EQ(sent, (std::vector<Sent>{{kSelected, false}}));
  EXPECT_EQ(Clicks(), 0u);
  ASSERT_TRUE(Press(0));
  // The confirming press selects again before it confirms, so two presses leave three entries: one
  // from the first and two from the second.
  EXPECT_EQ(sent, (std::vector<Sent>{{kSelected, false}, {kSelected, false}, {kConfirmed, false}}));
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(WeaponSelectorTest, AnotherWeaponIsNewAndIsNotConfirmedUntilPressedAgain) {
  selector->OnRoundEnded();
  ASSERT_TRUE(Press(0));
  ASSERT_TRUE(Press(1));
  EXPECT_EQ(sent, (std::vector<Sent>{{kSelected, false}, {kSelected, true}}));
  EXPECT_EQ(hero->GetCurrentWeapon(), equipped[1]);
  EXPECT_EQ(selector->selectedWeapon(), Widget(1));
  ASSERT_TRUE(Press(1));
  // Only the last entry is compared here; the exact list for a confirming press is checked in the
  // tests above.
  EXPECT_EQ(sent.back(), (Sent{kConfirmed, false}));
}

TEST_F(WeaponSelectorTest, ThreeWeaponsOnFourWidgetsLeaveTheFourthEmptyAndDeaf) {
  UIGameWeapon* fourth = Widget(3);
  EXPECT_EQ(fourth->weapon(), nullptr);
  EXPECT_FALSE(fourth->hpLayout()->activeSelf());
  EXPECT_FALSE(fourth->repairButton()->gameObject().activeSelf());
  EXPECT_TRUE(fourth->emptyBox()->activeSelf());
  // The tap has to report success, otherwise an empty list could merely mean that the press never
  // landed.
  ASSERT_TRUE(Press(3));
  EXPECT_TRUE(sent.empty());
  // A slot emptied after it held a weapon forgets it too.
  selector->UpdateWeapons({equipped[0]});
  driver.Step();
  // Drops whatever the update sent, so the list stays empty only if the press on the emptied slot
  // sends nothing.
  sent.clear();
  ASSERT_TRUE(Press(2));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Widget(2)->weapon(), nullptr);
}

TEST_F(WeaponSelectorTest, ABreakingWeaponShowsItsBrokenLookAndItsPricedRepair) {
  UIGameWeapon* w = Widget(1);
  WeaponData* hammer = equipped[1];
  EXPECT_EQ(w->atkBackground()->color(), Extensions::ToColor("#122B4AFF"));
  EXPECT_FALSE(w->repairButton()->gameObject().activeSelf());
  // Spends the whole balance, so the sums below are exact: 0 rubies, then price - 1, then price.
  player().LootManager().TryExpense("lootRuby", state->GetLootAmount("lootRuby"),
                                    CurrencyReason::unknown);
  // Damage equal to the current HP takes it to exactly 0, the value the label shows below.
  hammer->TakeDamage(hammer->HP());
  ASSERT_TRUE(hammer->Broken());
  const WeaponPrefab* prefab = WeaponPrefab::Load("Weapons/weapon02/weapon02");
  ASSERT_NE(prefab, nullptr);
  // No frame is stepped after TakeDamage, so the widget has to refresh inside that call.
  EXPECT_EQ(w->weaponIcon()->sprite(), prefab->WeaponSpriteBrokenUI);
  EXPECT_EQ(w->atkBackground()->color(), Extensions::ToColor("#F74140FF"));
  EXPECT_EQ(w->atkLabel()->text(), std::to_string(hammer->GetMinDamage(false)));
  EXPECT_EQ(w->hpText()->text(), "0");
  EXPECT_EQ(w->hpText()->fontMaterial(), TemplateParts::kMaterialNegative);
  ASSERT_TRUE(w->repairButton()->gameObject().activeSelf());
  const int price = hammer->GetRepairPriceAmount();
  // With a price of 0 the empty purse would already be enough, and the steps of one short and
  // enough would mean nothing.
  ASSERT_GT(price, 0);
  engine::Label* priceText =
      w->repairButton()->gameObject().Find("PriceText")->GetComponent<engine::Label>();
  EXPECT_EQ(priceText->text(), "<sprite=2>" + std::to_string(price));
  EXPECT_FALSE(w->repairButton()->interactable());
  EXPECT_EQ(w->repairButton()->disabledExplanation(), "You don't have enough rubies");

  // Rubies coming in during the battle: one short, then the price.
  player().LootManager().Add("lootRuby", price - 1, CurrencyReason::unknown);
  // The button follows the balance at once: the grant is the only thing that happens between these
  // checks.
  EXPECT_FALSE(w->repairButton()->interactable());
  player().LootManager().Add("lootRuby", 1, CurrencyReason::unknown);
  EXPECT_TRUE(w->repairButton()->interactable());

  // The repair spends with its reason, then repairs in full.
  std::vector<std::pair<int, CurrencyReason>> spent;
  // Added after the rubies were granted, so the list holds the repair's expense and not the two
  // grants.
  player().LootManager().Events().LootUpdatedEvent.Add(
      [&](const LootProfile& loot, int delta, CurrencyReason reason) {
        if (loot.LootId == "lootRuby") spent.emplace_back(delta, reason);
      });
  bool repairedAfterSpend = false;
  player().WeaponManager().Events().RepairedEvent.Add([&](const std::string& id, int, bool) {
    // True only if the expense was reported before the repair. Repairing first would find the list
    // still empty and leave the flag false.
    repairedAfterSpend = id == "weapon02" && !spent.empty();
  });
  w->OnRepairButtonClicked();
  EXPECT_EQ(spent,
            (std::vector<std::pair<int, CurrencyReason>>{{-price, CurrencyReason::weaponRepair}}));
  // Pins the number as well as the name, so a reordering of the reasons that shifts this one fails
  // here.
  EXPECT_EQ(static_cast<int>(CurrencyReason::weaponRepair), 2);
  EXPECT_TRUE(repairedAfterSpend);
  EXPECT_EQ(hammer->HP(), hammer->HPMax());
  EXPECT_EQ(w->weaponIcon()->sprite(), prefab->WeaponSpriteUI);
  EXPECT_EQ(w->atkBackground()->color(), Extensions::ToColor("#122B4AFF"));
  EXPECT_FALSE(w->repairButton()->gameObject().activeSelf());
  EXPECT_EQ(w->hpText()->fontMaterial(), TemplateParts::kMaterialDefault);
}

TEST_F(WeaponSelectorTest, AFailedRepairSpendsNothingAndSaysSo) {
  WeaponData* hammer = equipped[1];
  player().LootManager().TryExpense("lootRuby", state->GetLootAmount("lootRuby"),
                                    CurrencyReason::unknown);
  hammer->TakeDamage(hammer->HP());
  log->Clear();
  // Calling the handler directly goes past the button's disabled state, so the refusal has to come
  // from the handler itself.
  Widget(1)->OnRepairButtonClicked();
  EXPECT_TRUE(log->Contains("You can't afford this. Let the user know"));
  EXPECT_TRUE(hammer->Broken());
}

TEST_F(WeaponSelectorTest, ThePulseSwellsTheSelectedBackgroundAndSettlesAtItsSelectedSize) {
  // Gives the selected background time to grow to its resting scale of 1.25 before the pulse
  // starts from there.
  driver.RunFor(0.3);
  engine::Object& background = Widget(0)->backgroundIcon()->gameObject();
  EXPECT_NEAR(background.localScale().x, 1.25f, 1e-4);
  selector->OnScreenTapWhileWeaponRotating();
  engine::Image* blink = Widget(0)->backgroundBlinkIcon();
  EXPECT_TRUE(blink->enabled());
  float largest = 0;
  // The peak may fall on any frame, so the largest scale over the run is kept instead of sampling
  // one chosen frame.
  for (int i = 0; i < 44; ++i) {
    driver.Step();
    largest = std::max(largest, background.localScale().x);
  }
  // A flashing ease of 6 reaches the end value 1.45 along the way and comes back.
  EXPECT_GT(largest, 1.4f);
  // The small margin is for float rounding; the swell may touch 1.45 but not pass it.
  EXPECT_LE(largest, 1.45f + 1e-4);
  // Two more frames make 46 since the tap, by which time the scale is back at 1.25 and the blink
  // is off.
  driver.Step(2);
  EXPECT_NEAR(background.localScale().x, 1.25f, 1e-4);
  EXPECT_FALSE(blink->enabled());
  EXPECT_EQ(blink->color(), (engine::Color{1, 1, 1, 0}));
}

}  // namespace
