// The weapons page: columns, slots, the equip flight, closing, and the details popup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/tables/WeaponConfigs.h"
#include "foundation/utils/Extensions.h"
#include "progression/HeroEvents.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponProfiles.h"
#include "screens/UIGameButton.h"
#include "screens/UIWeaponsDetailsPopup.h"
#include "screens/UIWeaponsPanel.h"
#include "screens/UIWeaponsPanelBox.h"
#include "screens/templates/PageTemplates.h"
#include "tests/screens/PagesFixture.h"

namespace {

using engine::Color;

// Opens the weapons page on a prepared profile and checks its columns, its three slots, the equip
// flight and the details popup. The order matters: unlocks and equipped weapons are normally set
// before Open, because a box takes part of its state when it is built. Open shows the page and
// lets it settle, after which tests tap boxes or call the page's handlers and watch the stack and
// the events. The later suites build each listed page template and follow an upgrade through the
// popup. Colours are written as bytes and compared with a tolerance.
Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

::testing::AssertionResult Near(Color got, Color want) {
  // Half of one step in 255, about 0.002: a wanted 49 accepts 48.5 to 49.5, which absorbs rounding
  // but not a neighbouring colour.
  const float e = 0.5f / 255;
  if (std::abs(got.r - want.r) <= e && std::abs(got.g - want.g) <= e &&
      std::abs(got.b - want.b) <= e && std::abs(got.a - want.a) <= e)
    return ::testing::AssertionSuccess();
  // Scaled back to 0 to 255, so a failure reads in the same units as the expected values.
  return ::testing::AssertionFailure()
         << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << ", "
         << got.a * 255 << "), want (" << want.r * 255 << ", " << want.g * 255 << ", "
         << want.b * 255 << ", " << want.a * 255 << ")";
}

class WeaponsPageTest : public PagesFixture {
 protected:
  // Gives null if the page could not be placed, so callers assert on the result before they use
  // it.
  UIWeaponsPanel* Open() {
    page = Place<UIWeaponsPanel>(PageTemplates::kWeaponsPanel);
    if (page) {
      page->Show();
      Settle();
    }
    return page;
  }
  // Dereferences the lookup, so the id has to be one the manager knows.
  WeaponData& Weapon(const char* id) { return *player().WeaponManager().GetWeapon(id); }
  void Unlock(const char* id) { player().WeaponManager().ForceUnlockWeapon(id); }
  std::vector<std::string> Equipped() { return player().HeroManager().EquippedWeaponIds(); }

  UIWeaponsPanel* page = nullptr;
};

TEST_F(WeaponsPageTest, ANewProfileShowsItsSwordInTheShortSlotAndLocksTheRest) {
  ASSERT_EQ(Equipped(), std::vector<std::string>{"weapon01"});
  ASSERT_NE(Open(), nullptr);
  UIWeaponsPanelBox* shortSlot = page->slot(0);
  ASSERT_FALSE(shortSlot->IsEmpty());
  EXPECT_EQ(shortSlot->weaponData()->Id(), "weapon01");
  EXPECT_TRUE(Near(shortSlot->backgroundImage()->color(), Rgb(49, 74, 87)));
  EXPECT_TRUE(page->slot(1)->IsEmpty());
  EXPECT_TRUE(page->slot(2)->IsEmpty());
  // The sword's column box is put away; every other weapon is locked.
  EXPECT_FALSE(page->box(0, "weapon01")->gameObject().activeSelf());
  struct Case {
    int column;
    const char* id;
  };
  // clang-format off
  const Case locked[] = {{0, "weapon04"}, {0, "weapon07"}, {1, "weapon02"}, {1, "weapon05"},
                         {1, "weapon08"}, {2, "weapon03"}, {2, "weapon06"}, {2, "weapon09"}};
  // clang-format on
  for (const Case& c : locked) {
    SCOPED_TRACE(c.id);
    UIWeaponsPanelBox* box = page->box(c.column, c.id);
    ASSERT_NE(box, nullptr);
    // Checks the parents too, so a box inside a hidden column would fail.
    EXPECT_TRUE(box->gameObject().activeInHierarchy());
    EXPECT_FALSE(box->button()->interactable());
    EXPECT_EQ(box->button()->disabledExplanation(), "You haven't found this card yet");
    EXPECT_TRUE(Near(box->backgroundImage()->color(), Extensions::ToColor("#C5C5C5FF")));
    // Black at alpha 0x77, which is 119 of 255 or about 0.47, turns the picture into a see-through
    // shadow.
    EXPECT_TRUE(Near(box->weaponImage()->color(), {0, 0, 0, 0x77 / 255.f}));
    EXPECT_TRUE(box->lockedText()->activeSelf());
    EXPECT_FALSE(box->statsPanel()->activeSelf());
    EXPECT_FALSE(box->cardIcons()->activeSelf());
  }
}

TEST_F(WeaponsPageTest, ATapOnALockedBoxExplainsItselfAndOpensNothing) {
  ASSERT_NE(Open(), nullptr);
  UIWeaponsPanelBox* box = page->box(1, "weapon02");
  ASSERT_TRUE(TapObject(box->gameObject()));
  driver.Step(2);
  // The list is compared whole, so a second explanation from the same tap would fail as well.
  EXPECT_EQ(overlays, std::vector<std::string>{"You haven't found this card yet"});
  EXPECT_EQ(stack().Peek(), page);
  // Called anyway, the page ignores a locked weapon.
  page->OnWeaponClicked(box, box->WeaponConfig(), 1);
  EXPECT_EQ(stack().Peek(), page);
}

TEST_F(WeaponsPageTest, UnlockedBoxesTakeTheirRangesGradient) {
  for (const char* id : {"weapon04", "weapon05", "weapon06"}) Unlock(id);
  // The unlocks also filled the two free places with weapon04 and weapon05, whose column boxes
  // would then be put away. Equipping the sword alone keeps all three boxes in their columns.
  player().HeroManager().SetEquippedWeapons({"weapon01"});
  ASSERT_NE(Open(), nullptr);
  struct Case {
    int column;
    const char* id;
    const char* color1;
    const char* color2;
  };
  // clang-format off
  const Case cases[] = {
      {0, "weapon04", "#de742d", "#f7c740"},
      {1, "weapon05", "#df335c", "#f0865a"},
      {2, "weapon06", "#499a7f", "#6fc3ce"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    UIWeaponsPanelBox* box = page->box(c.column, c.id);
    EXPECT_TRUE(box->button()->interactable());
    EXPECT_TRUE(box->gradient()->hasGradient());
    EXPECT_TRUE(Near(box->gradient()->gradientFrom(), Extensions::ToColor(c.color1)));
    EXPECT_TRUE(Near(box->gradient()->gradientTo(), Extensions::ToColor(c.color2)));
    EXPECT_EQ(box->gradient()->color(), Color::white());
    // White takes the place of the see-through black that a locked box has.
    EXPECT_EQ(box->weaponImage()->color(), Color::white());
    EXPECT_TRUE(box->statsPanel()->activeSelf());
    // Applied twice by now (built, then shown): the card icons are up.
    EXPECT_TRUE(box->cardIcons()->activeSelf());
    const std::string id = c.id;
    // The id appears twice in the path: weapon04 gives Weapons/weapon04/UI_w_weapon04.
    EXPECT_EQ(box->weaponImage()->sprite(), "Weapons/" + id + "/UI_w_" + id);
    EXPECT_EQ(box->levelLabel()->text(), "Lv. 1");
  }
}

TEST_F(WeaponsPageTest, TwoEquippedOfOneRangeLeaveTheLaterInTheSlot) {
  // Unlocking equips while fewer than three are: the sword and the iron glove, both short.
  Unlock("weapon04");
  ASSERT_EQ(Equipped(), (std::vector<std::string>{"weapon01", "weapon04"}));
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(page->slot(0)->weaponData()->Id(), "weapon04");
  // The earlier weapon is still equipped in the profile but has lost the slot, so its box is back
  // in the column.
  EXPECT_TRUE(page->box(0, "weapon01")->gameObject().activeSelf());
  EXPECT_FALSE(page->box(0, "weapon04")->gameObject().activeSelf());
}

TEST_F(WeaponsPageTest, EquippingFliesACopyAndSwapsTheSlotOnTime) {
  Unlock("weapon04");
  // Unlocking equipped the glove too; this takes it off again so that its box is in the column to
  // be clicked.
  player().HeroManager().SetEquippedWeapons({"weapon01"});
  ASSERT_NE(Open(), nullptr);
  int equipped = 0;
  menuEvents().WeaponEquippedEvent.Add([&] { ++equipped; });
  UIWeaponsPanelBox* glove = page->box(0, "weapon04");
  UIWeaponsPanelBox* sword = page->box(0, "weapon01");
  // The last argument is the column, the same 0 that found the box.
  page->OnWeaponClicked(glove, glove->WeaponConfig(), 0);
  Settle();
  UIWeaponsDetailsPopup* popup = page->detailsPopup();
  ASSERT_EQ(stack().Peek(), popup);
  EXPECT_EQ(popup->weaponData()->Id(), "weapon04");

  // The release frame of the tap runs the equip action; then frame by frame at 60 a second:
  // the event at 0.1 s (6 frames), the slot at 0.25 s (15), the copy gone at 0.5 s (30).
  const auto copies = [&] { return page->weaponRoot()->gameObject().childCount(); };
  engine::Object* equipButton = popup->gameObject().Find("MainContainer/EquipButton");
  ASSERT_TRUE(TapObject(*equipButton));
  // -1 means not seen yet. Each frame number is written once, while it is still negative, so it
  // keeps the first frame at which the thing happened.
  int eventAt = -1, slotAt = -1, goneAt = -1, copySeen = 0;
  float punched = 1;
  // The flight should be over near frame 30; ten more leave time for the slot's punch to settle.
  for (int frame = 1; frame <= 40; ++frame) {
    driver.Step();
    // Has to come before the checks on frame == eventAt further down, so that they run in the very
    // frame of the event.
    if (eventAt < 0 && equipped == 1) eventAt = frame;
    if (copies() > 0) ++copySeen;
    if (slotAt < 0 && page->slot(0)->weaponData()->Id() == "weapon04") {
      slotAt = frame;
      EXPECT_FALSE(glove->gameObject().activeSelf());
      EXPECT_TRUE(sword->gameObject().activeSelf());
      EXPECT_EQ(sword->canvasGroup()->alpha(), 1);
      EXPECT_EQ(copies(), 1u);
    }
    // Four frames after the swap the punch is under way, so the scale is away from 1. The last
    // checks want it back at 1.
    if (slotAt > 0 && frame == slotAt + 4) punched = page->slot(0)->gameObject().localScale().x;
    // There is no copy before the event either, so its absence counts only once the event has been
    // seen.
    if (eventAt > 0 && goneAt < 0 && copies() == 0) goneAt = frame;
    if (frame == eventAt) {
      // The clicked box turns clear while its copy flies, so the weapon is not drawn twice.
      EXPECT_EQ(glove->canvasGroup()->alpha(), 0);
      // The copy starts where the clicked box is, as large as it (its flight may have taken
      // its first step in this frame: one 24th of the way).
      ASSERT_EQ(copies(), 1u);
      engine::Object& copy = *page->weaponRoot()->gameObject().GetChild(0);
      const float from = glove->gameObject().position().y;
      const float to = page->slot(0)->gameObject().position().y;
      EXPECT_NEAR(copy.position().x, glove->gameObject().position().x, 0.5f);
      EXPECT_GE(copy.position().y, from - 0.5f);
      // A twelfth of the way is two of the 24 flight steps, which leaves room for the one step
      // that may have been taken. Both bounds take the slot to be above the box.
      EXPECT_LE(copy.position().y, from + (to - from) / 12);
      EXPECT_EQ(engine::RectTransform::Of(copy)->size(),
                engine::RectTransform::Of(glove->gameObject())->size());
    }
    // One frame before the expected end. The timings allow a frame either way, so the check is
    // skipped if the copy has already gone.
    if (eventAt > 0 && frame == eventAt + 23 && copies() == 1) {
      // Nearly there: at the slot's height, in its own column.
      engine::Object& copy = *page->weaponRoot()->gameObject().GetChild(0);
      EXPECT_NEAR(copy.position().y, page->slot(0)->gameObject().position().y, 5);
      // The x is still that of the box, so the flight is vertical only.
      EXPECT_NEAR(copy.position().x, glove->gameObject().position().x, 0.5f);
    }
  }
  EXPECT_EQ(stack().Peek(), page);
  EXPECT_NEAR(eventAt, 6, 1);
  // Measured from the event and not from the tap, so an early or late start does not add to the
  // error: 15 - 6 = 9 here and 30 - 6 = 24 for the copy.
  EXPECT_NEAR(slotAt - eventAt, 9, 1);
  EXPECT_NEAR(goneAt - eventAt, 24, 1);
  // Counts the frames with a copy present. Matching the length of the flight shows that it did not
  // vanish and return on the way.
  EXPECT_NEAR(copySeen, 24, 1);
  EXPECT_NE(punched, 1.0f) << "the slot punches";
  EXPECT_FLOAT_EQ(page->slot(0)->gameObject().localScale().x, 1.0f);
  EXPECT_EQ(equipped, 1);
}

TEST_F(WeaponsPageTest, ClosingWritesTheSlotsOnlyWhenThePageIsTheTop) {
  Unlock("weapon02");  // equipped as it unlocks: sword and hammer
  Unlock("weapon06");
  // The reverse of slot order on purpose: the list written on closing can then match only if it is
  // read from the slots.
  player().HeroManager().SetEquippedWeapons({"weapon06", "weapon02", "weapon01"});
  ASSERT_NE(Open(), nullptr);
  std::vector<std::vector<std::string>> writes;
  // Added after the profile is set and the page is open, so only what closing writes is recorded.
  player().HeroManager().Events().WeaponsUpdatedEvent.Add(
      [&](const std::vector<WeaponData*>& weapons) {
        std::vector<std::string> ids;
        for (WeaponData* w : weapons) ids.push_back(w->Id());
        writes.push_back(ids);
      });
  // Under its details popup the page writes nothing.
  UIWeaponsPanelBox* lance = page->slot(2);
  // With the popup on top the page is no longer the top of the stack, so the close call that
  // follows has to do nothing.
  page->Push(*page->detailsPopup());
  page->OnCloseButtonClicked();
  EXPECT_TRUE(writes.empty());
  page->detailsPopup()->Hide();
  Settle();
  // Unchanged slots are written too, in slot order.
  ui.Back();
  driver.Step();
  // Exactly one write: closing must not save once per slot.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], (std::vector<std::string>{"weapon01", "weapon02", "weapon06"}));
  EXPECT_EQ(Equipped(), (std::vector<std::string>{"weapon01", "weapon02", "weapon06"}));
  EXPECT_EQ(lance->weaponData()->Id(), "weapon06");
  EXPECT_EQ(stack().Peek(), nullptr);
}

TEST_F(WeaponsPageTest, ABrokenWeaponShowsItOnTheBoxButNotInTheDetails) {
  WeaponData& sword = Weapon("weapon01");
  sword.SetHP(0);
  // Asked with true, the broken sword still gives its whole damage. The slot is expected to show
  // half of it and the popup all of it.
  const int full = sword.GetMinDamage(true);
  ASSERT_NE(Open(), nullptr);
  UIWeaponsPanelBox* slot = page->slot(0);
  EXPECT_EQ(slot->weaponImage()->sprite(), "Weapons/weapon01/UI_w_weapon01_broken");
  // Half, to the nearest, halves to even.
  const int half = static_cast<int>(std::nearbyint(full / 2.0));
  EXPECT_EQ(slot->damageLabel()->text(), std::to_string(half));
  EXPECT_EQ(slot->hpLabel()->text(), "0");
  EXPECT_TRUE(Near(slot->damageLabel()->color(), Rgb(185, 0, 77)));
  EXPECT_TRUE(Near(slot->hpLabel()->color(), Rgb(185, 0, 77)));

  page->Push(*page->detailsPopup());
  // The same broken weapon goes to the popup, which has to show the whole sprite and the full
  // damage all the same.
  page->detailsPopup()->Init(*slot->WeaponConfig(), sword, true, nullptr);
  engine::Object& popup = page->detailsPopup()->gameObject();
  EXPECT_EQ(popup.Find("MainContainer/Damage")->GetComponent<engine::Label>()->text(),
            std::to_string(full));
  EXPECT_EQ(popup.Find("MainContainer/Weapon")->GetComponent<engine::Image>()->sprite(),
            "Weapons/weapon01/UI_w_weapon01");
  EXPECT_EQ(popup.Find("MainContainer/Shape")->GetComponent<engine::Image>()->sprite(),
            "Weapons/weapon01/target-shape_weapon01");
  EXPECT_EQ(popup.Find("MainContainer/Shape Label")->GetComponent<engine::Label>()->text(),
            "Short Range");
  EXPECT_EQ(popup.Find("MainContainer/Title")->GetComponent<engine::Label>()->text(), "SWORD");

  // Repaired, the slot looks whole again.
  player().WeaponManager().FullInstantRepair("weapon01");
  // No frame is stepped after the repair, so the slot has to refresh within that call.
  EXPECT_EQ(slot->weaponImage()->sprite(), "Weapons/weapon01/UI_w_weapon01");
  EXPECT_TRUE(Near(slot->damageLabel()->color(), Rgb(49, 74, 87)));
}

TEST_F(WeaponsPageTest, AWeaponFoundWhileThePageExistsLooksFoundButStaysUntappable) {
  ASSERT_NE(Open(), nullptr);
  page->Hide();
  Settle();
  Unlock("weapon08");
  // Shows the same page object again and does not build a new one. Its stats panel follows the new
  // state, while the button keeps what it was given when the page was built.
  page->Show();
  Settle();
  UIWeaponsPanelBox* mace = page->box(1, "weapon08");
  EXPECT_TRUE(mace->statsPanel()->activeSelf());
  EXPECT_FALSE(mace->button()->interactable());
  EXPECT_EQ(mace->button()->disabledExplanation(), "You haven't found this card yet");
}

}  // namespace

namespace {

class PageTemplatesTest : public PagesFixture {};

// Instantiates each path in PageTemplates::kAll, so a template added to that list is covered with
// no change here.
TEST_F(PageTemplatesTest, EveryPageTemplateBuildsWithEveryField) {
  for (std::string_view path : PageTemplates::kAll) {
    SCOPED_TRACE(std::string(path));
    // Cleared for each path, so that a warning counts against the template that caused it.
    log->Clear();
    engine::Object* o = engine::Resources::Instantiate(path, &canvasObject());
    ASSERT_NE(o, nullptr);
    // The first log entry is added to the failure text; the empty check guards the index, since
    // this text is built only on failure but the log may hold nothing.
    EXPECT_EQ(Warnings(), 0u) << (log->entries().empty() ? "" : log->entries()[0].text);
    // Runs one frame with the new object alive before the next template is built.
    driver.Step();
  }
}

}  // namespace

namespace {

// Adds nothing to the page fixture; it only gives these tests a suite name of their own.
class WeaponDetailsTest : public WeaponsPageTest {};

TEST_F(WeaponDetailsTest, TheSlotOpensItsWeaponAndAnUpgradePaysThenLevelsUp) {
  // The sword at level 1 with the two cards level 2 needs; its price is 1 x 20 + 0 = 20 coins.
  player().WeaponManager().GetProfile("weapon01")->CardCollectedCount = 2;
  // Exactly the price, so the upgrade is affordable once and leaves 0 coins. The faded arrows and
  // the grey bonus at the end depend on that.
  SetCoins(20);
  std::vector<std::string> notes;
  // Both listeners write to the same list, so it also records which came first, the payment or the
  // level.
  player().LootManager().Events().LootUpdatedEvent.Add(
      [&](const LootProfile& loot, int delta, CurrencyReason reason) {
        notes.push_back(loot.LootId + " " + std::to_string(delta) + " " +
                        std::to_string(static_cast<int>(reason)));
      });
  player().WeaponManager().Events().LevelUpEvent.Add(
      [&](const std::string& id) { notes.push_back("levelUp " + id); });
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(TapObject(page->slot(0)->gameObject()));
  Settle();
  UIWeaponsDetailsPopup* popup = page->detailsPopup();
  ASSERT_EQ(stack().Peek(), popup);
  engine::Object& p = popup->gameObject();
  auto text = [&](const char* path) { return p.Find(path)->GetComponent<engine::Label>()->text(); };
  EXPECT_EQ(text("MainContainer/UpgradeButton/Price"), "20<sprite=3>");
  EXPECT_EQ(text("MainContainer/EquipButton/Label"), "EQUIP");
  EXPECT_EQ(p.Find("MainContainer/DamageBonus")->GetComponent<engine::Label>()->color(),
            Extensions::ToColor("#FF4364FF"));
  auto* upgrade = p.Find("MainContainer/UpgradeButton")->GetComponent<UIGameButton>();
  EXPECT_TRUE(upgrade->interactable());
  engine::Object& damage = *p.Find("MainContainer/Damage");
  engine::Object& hp = *p.Find("MainContainer/HP");
  auto* damageArrow = p.Find("MainContainer/DamageArrow")->GetComponent<engine::Image>();

  upgrade->onClick.Raise();
  // Read as loot, change and reason number: 20 coins are taken for reason 3, and only then does
  // the level rise.
  EXPECT_EQ(notes, (std::vector<std::string>{"lootCoin -20 3", "levelUp weapon01"}));
  EXPECT_EQ(text("MainContainer/Level"), "Lv. 2");
  // The slot behind the popup follows the new level too, although the popup is on top.
  EXPECT_EQ(page->slot(0)->levelLabel()->text(), "Lv. 2");
  // The damage text and arrow start 0.25 s after the HP ones.
  driver.Step(10);
  // Ten frames are about 0.17 s: the HP text is already moving, while the damage text and arrow
  // still wait.
  EXPECT_NE(hp.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(damage.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(damageArrow->color().a, 1.0f);
  driver.Step(10);
  // At 20 frames, about 0.33 s, the 0.25 s delay is over and the damage text and its arrow have
  // started.
  EXPECT_NE(damage.localScale().x, 1.0f);
  EXPECT_LT(damageArrow->color().a, 1.0f);
  // Sixty more make 80 frames, about 1.3 s, enough for the whole sequence to end and for the popup
  // to drop its tween.
  driver.Step(60);
  EXPECT_FLOAT_EQ(damage.localScale().x, 1.0f);
  EXPECT_EQ(popup->levelUpTween(), nullptr);
  // Nothing left to pay with: the arrows stay faded and the bonus greys.
  EXPECT_EQ(damageArrow->color().a, 0);
  EXPECT_EQ(p.Find("MainContainer/DamageBonus")->GetComponent<engine::Label>()->color(),
            Extensions::ToColor("#C6AA94FF"));
  // The slot's details run no equip action: EQUIP only closes.
  ASSERT_TRUE(TapObject(*p.Find("MainContainer/EquipButton")));
  Settle();
  EXPECT_EQ(stack().Peek(), page);
  // An equip action would have put a flying copy under this root, so no child here means that none
  // was started.
  EXPECT_EQ(page->weaponRoot()->gameObject().childCount(), 0u);
}

}  // namespace
