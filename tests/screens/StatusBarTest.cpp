// Status bars of the battle figures and the weapon status banner: the hero's number and its
// look, the monsters' bars made at spawn, the life icon's punch, the turns badge; the banner's
// texts, pictures, flash and slide timings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/BattleScreens.h"
#include "battle/CharacterEyeAttackingPhase.h"
#include "battle/CharacterSkin.h"
#include "battle/CharacterVisual.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "progression/WeaponEvents.h"
#include "screens/ScreensBattleScreens.h"
#include "screens/UIStatusBarCharacter.h"
#include "screens/UIWeaponStatusPanel.h"
#include "screens/templates/BattleTemplates.h"
#include "screens/templates/TemplateParts.h"
#include "tests/screens/BattleScreensFixture.h"

namespace {

using TemplateParts::kMaterialDefault;
using TemplateParts::kMaterialNegative;

// The bars are driven by raising events on the fixture's characterEvents rather than by calling
// them. A test first changes the figure's hit points, then raises the event and reads what the bar
// shows.
class StatusBarTest : public BattleScreensFixture {
 protected:
  // Builds the hero's bar from its template under the test canvas and binds it to the hero and to
  // characterEvents, so events raised later reach it. Gives null when the template can't be made
  // or has no bar component, which callers assert before use.
  UIStatusBarCharacter* HeroBar(Hero& hero) {
    engine::Object* o =
        engine::Resources::Instantiate(BattleTemplates::kHeroStatusBar, &canvasObject());
    auto* bar = o ? o->GetComponent<UIStatusBarCharacter>() : nullptr;
    if (bar) bar->Init(hero, characterEvents, true, true);
    return bar;
  }

  // Nothing is created here: a monster already owns its bar from spawn, so this only looks up the
  // component on it. Null means the monster has no bar object or the object has no such component.
  static UIStatusBarCharacter* BarOf(Monster& monster) {
    engine::Object* bar = monster.StatusBar();
    return bar ? bar->GetComponent<UIStatusBarCharacter>() : nullptr;
  }

  engine::Object* LifeIcon(UIStatusBarCharacter& bar) {
    return bar.gameObject().FindChild("LifeIcon");
  }
};

TEST_F(StatusBarTest, TheHeroNumberTurnsToTheWarningLookAtFiveAndBack) {
  Hero* hero = MakeHero();
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(hero->HPMax(), 60);
  hero->SetHP(6);
  UIStatusBarCharacter* bar = HeroBar(*hero);
  ASSERT_NE(bar, nullptr);
  struct Step {
    int hp;
    bool damage;  // else a heal
    const char* text;
    const char* material;
  };
  // clang-format off
  const Step steps[] = {
      {6, true, "6/60", kMaterialDefault},
      {5, true, "5/60", kMaterialNegative},
      {6, false, "6/60", kMaterialDefault},
  };
  // clang-format on
  for (const Step& s : steps) {
    // The hit points must be set before the event, because the bar shows the figure's current
    // value and not a sum of event amounts. The first step shows this: the value is 6, the event
    // says 1 damage, and the text stays "6/60".
    hero->SetHP(s.hp);
    if (s.damage)
      characterEvents.OnDamaged(nullptr, hero, nullptr, 1);
    else
      characterEvents.OnHealed(hero, 1);
    EXPECT_EQ(bar->hpText()->text(), s.text) << s.hp;
    EXPECT_EQ(bar->hpText()->fontMaterial(), s.material) << s.hp;
    // Half a second outlasts the 0.2 s slider tween and icon punch, so each step starts from a bar
    // at rest.
    driver.RunFor(0.5);
  }
  EXPECT_EQ(bar->gameObject().Find("Name")->GetComponent<engine::Label>()->text(), hero->Name());
  EXPECT_EQ(bar->gameObject().Find("Level")->GetComponent<engine::Label>()->text(),
            "Lv. " + std::to_string(hero->Level()));
}

TEST_F(StatusBarTest, AMonsterSpawnsWithItsBarAtItsSkinsHeightShowingHitPointsOnly) {
  Monster* monster = MakeMonster("mushroom");
  ASSERT_NE(monster, nullptr);
  UIStatusBarCharacter* bar = BarOf(*monster);
  ASSERT_NE(bar, nullptr);
  const CharacterSkin* skin = CharacterSkin::Load(CharacterVisual::GetSkinPath("mushroom"));
  ASSERT_NE(skin, nullptr);
  // The bar hangs on the moving pivot, so the skin's height is a local offset and the bar follows
  // whatever the pivot does.
  EXPECT_EQ(bar->gameObject().parent(), monster->Visual()->MovingPivot);
  EXPECT_FLOAT_EQ(bar->gameObject().localPosition().y, skin->StatusBarPosY);
  EXPECT_EQ(bar->hpText()->text(), "20");
  EXPECT_EQ(bar->gameObject().Find("Name")->GetComponent<engine::Label>()->text(), "");
  EXPECT_FLOAT_EQ(bar->hpSlider()->value(), 1.0f);
  EXPECT_NE(dynamic_cast<ScreensBattleScreens*>(&BattleScreens::Current()), nullptr);
  // A mushroom lives 10 rounds: all of them are left.
  ASSERT_EQ(monster->LifeDurationRoundCount(), 10);
  EXPECT_TRUE(bar->remainingTurnText()->gameObject().activeInHierarchy());
  EXPECT_EQ(bar->remainingTurnText()->text(), "10");
  // The figure and the effects find it.
  EXPECT_EQ(BattleScreens::Current().FindStatusBar(monster->gameObject()), &bar->gameObject());
  // A hit refreshes the number without the maximum.
  monster->SetHP(13);
  // The number changes at once with the event, while the slider needs its 0.2 s tween; after 0.25
  // s it stands at 13/20 = 0.65.
  characterEvents.OnDamaged(nullptr, monster, nullptr, 7);
  EXPECT_EQ(bar->hpText()->text(), "13");
  driver.RunFor(0.25);
  EXPECT_NEAR(bar->hpSlider()->value(), 13.0f / 20.0f, 1e-4);
}

TEST_F(StatusBarTest, TheTurnsBadgeShowsOnlyWhileRoundsAreLeft) {
  // The row is copied by value, so changing the round count leaves the shared mushroom config as
  // it was for other tests.
  MonsterConfig row = *MonsterConfigs::Instance().GetConfig("mushroom");
  row.LifeDurationRoundCount = 3;
  MonsterConfig unlimited = row;
  unlimited.LifeDurationRoundCount = 0;
  Monster* forever = Monster::Create(unlimited, {}, characterEvents, 1, 1);
  ASSERT_NE(forever, nullptr);
  // Monsters made directly through Create are entered in the fixture's figures list by hand,
  // unlike those from MakeMonster.
  figures.emplace_back(&forever->gameObject());
  ASSERT_NE(BarOf(*forever), nullptr);
  // A round count of 0 means a monster without a limit, so it has a bar but no visible badge.
  EXPECT_FALSE(BarOf(*forever)->remainingTurnText()->gameObject().activeInHierarchy());
  Monster* monster = Monster::Create(row, {}, characterEvents, 1, 1);
  ASSERT_NE(monster, nullptr);
  figures.emplace_back(&monster->gameObject());
  UIStatusBarCharacter* bar = BarOf(*monster);
  ASSERT_NE(bar, nullptr);
  engine::Label* text = bar->remainingTurnText();
  struct Case {
    int turns;
    bool shown;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {3, true, "3"},
      {1, true, "1"},
      {0, false, nullptr},
      {-2, false, nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Zero and negative counts both hide the badge. In those cases the text is not checked, since
    // nobody sees it.
    bar->SetRemainingTurnText(c.turns);
    EXPECT_EQ(text->gameObject().activeInHierarchy(), c.shown) << c.turns;
    // The switch sits on the label's parent, so the whole badge goes and not just the digits.
    // Checking activeInHierarchy alone would not tell which of the two objects was turned off.
    EXPECT_EQ(text->gameObject().parent()->activeSelf(), c.shown) << c.turns;
    if (c.text) EXPECT_EQ(text->text(), c.text);
  }
  // The monster itself: three rounds at spawn, one fewer after each round that ended.
  monster->UpdateRemainingTurnText();
  // The last case, -2, left the badge hidden, so this update had to fill in the number from the
  // monster's own count again.
  EXPECT_EQ(text->text(), "3");
  // Counting the lived round comes before the round start. The label is read after both: 3 rounds
  // of life less 1 lived gives 2.
  monster->IncreaseLifeTurn();
  monster->OnRoundStarted();
  EXPECT_EQ(text->text(), "2");
  EXPECT_TRUE(text->gameObject().activeInHierarchy());
}

// The bar object exists even though it is switched off, so code that asks the chest for its bar
// still gets one.
TEST_F(StatusBarTest, TheLockedChestsBarIsMadeButHidden) {
  Monster* chest = MakeMonster("chestLocked");
  ASSERT_NE(chest, nullptr);
  ASSERT_NE(chest->StatusBar(), nullptr);
  EXPECT_FALSE(chest->StatusBar()->activeSelf());
}

// Timeline from the first hit: second hit at 0.05 s, checks at 0.10, 0.22 and 0.27 s. The hero has
// 60 hit points at most, so the slider aims at 30/60 = 0.5 first and at 15/60 = 0.25 after the
// second hit.
TEST_F(StatusBarTest, TwoQuickHitsPunchTheLifeIconOnceAndTweenTheSliderTwice) {
  Hero* hero = MakeHero();
  ASSERT_NE(hero, nullptr);
  UIStatusBarCharacter* bar = HeroBar(*hero);
  ASSERT_NE(bar, nullptr);
  engine::Object* icon = LifeIcon(*bar);
  ASSERT_NE(icon, nullptr);
  hero->SetHP(30);
  characterEvents.OnDamaged(nullptr, hero, nullptr, 30);
  EXPECT_TRUE(bar->isAnimating());
  driver.RunFor(0.05);
  // A quarter of the way through its 0.2 s tween the slider has left 1 but not yet reached 0.5, so
  // the second hit lands in the middle of the first tween.
  const float afterFirst = bar->hpSlider()->value();
  EXPECT_LT(afterFirst, 1.0f);
  EXPECT_GT(afterFirst, 0.5f);
  hero->SetHP(15);
  characterEvents.OnDamaged(nullptr, hero, nullptr, 15);
  // The punch swings: the icon is off its rest scale mid-punch.
  driver.RunFor(0.05);
  EXPECT_TRUE(bar->isAnimating());
  EXPECT_NE(icon->localScale().x, 1.0f);
  // The first punch ends 0.2 s after the first hit; no second one starts.
  driver.RunFor(0.12);
  // This is 0.22 s after the first hit. A punch started by the second hit would last until 0.25 s
  // and still report animating here. The slider is still moving at this point, so isAnimating
  // speaks for the punch only.
  EXPECT_FALSE(bar->isAnimating());
  EXPECT_EQ(icon->localScale(), (engine::Vec3{1, 1, 1}));
  // The second slider tween runs its own 0.2 s from the second hit.
  EXPECT_GT(bar->hpSlider()->value(), 0.25f);
  // Now 0.22 s have passed since the second hit, enough for its tween to end.
  driver.RunFor(0.05);
  EXPECT_NEAR(bar->hpSlider()->value(), 0.25f, 1e-4);
  EXPECT_FALSE(bar->isAnimating());
}

// A heal event for one mushroom reaches the bars of both mushrooms, and each reads its own
// monster's hit points. The acorn is of another kind and its bar does not react.
TEST_F(StatusBarTest, AHealRefreshesEveryBarOfThatKindEachWithItsOwnNumber) {
  Monster* a = MakeMonster("mushroom", {0, 1.25f});
  Monster* b = MakeMonster("mushroom", {0, -1.25f});
  Monster* other = MakeMonster("acorn", {1.25f, 0});
  ASSERT_TRUE(a && b && other);
  a->SetHP(10);
  b->SetHP(4);
  other->SetHP(1);
  characterEvents.OnHealed(a, 3);
  // The healed amount of 3 is not added: the bar shows the 10 that was set before the event.
  EXPECT_EQ(BarOf(*a)->hpText()->text(), "10");
  EXPECT_EQ(BarOf(*b)->hpText()->text(), "4");
  // The acorn was set to 1 without an event for its kind, so its bar still shows the older number,
  // and its slider below stays full.
  EXPECT_NE(BarOf(*other)->hpText()->text(), "1");
  driver.RunFor(0.25);
  // The second mushroom was not the one healed, yet its slider moves to 4/20 = 0.2.
  EXPECT_NEAR(BarOf(*b)->hpSlider()->value(), 4.0f / 20.0f, 1e-4);
  EXPECT_FLOAT_EQ(BarOf(*other)->hpSlider()->value(), 1.0f);
}

// While the eye swells its pivot is scaled, which would move and enlarge a bar hanging on it.
// Detaching first and reattaching after the scale is back at 1 keeps the bar still.
TEST_F(StatusBarTest, TheEyesBarStaysOnScreenWhileItSwellsAndComesBackToThePivot) {
  Monster* eye = MakeMonster("eye");
  ASSERT_NE(eye, nullptr);
  engine::Object* bar = eye->StatusBar();
  ASSERT_NE(bar, nullptr);
  const engine::Vec3 at = bar->position();
  const engine::Ref<engine::Object> held = CharacterEyeAttackingPhase::DetachStatusBar(*eye);
  EXPECT_EQ(held.get(), bar);
  // The detached bar has no parent at all and keeps its world position, so the pivot's scale of
  // 1.25 no longer reaches it.
  EXPECT_EQ(bar->parent(), nullptr);
  EXPECT_EQ(bar->position(), at);
  eye->Visual()->MovingPivot->SetLocalScale({1.25f, 1.25f, 1.25f});
  EXPECT_EQ(bar->position(), at);
  eye->Visual()->MovingPivot->SetLocalScale({1, 1, 1});
  CharacterEyeAttackingPhase::ReattachStatusBar(*eye, held);
  EXPECT_EQ(bar->parent(), eye->Visual()->MovingPivot);
  EXPECT_NEAR(bar->localPosition().y, 0.7f, 1e-5);
  // A bar whose figure went away in between goes with it.
  Monster* other = MakeMonster("eye", {1.25f, 0});
  // Once detached, the bar is not a child of the figure and so is not destroyed along with it.
  // Reattaching is the step that has to get rid of it.
  const engine::Ref<engine::Object> orphan = CharacterEyeAttackingPhase::DetachStatusBar(*other);
  ASSERT_TRUE(orphan);
  // The reference is taken while the monster still lives, because the plain pointer must not be
  // used after the figure is destroyed on the next line.
  const engine::Ref<Character> gone(other);
  engine::Object::DestroyImmediate(&other->gameObject());
  CharacterEyeAttackingPhase::ReattachStatusBar(gone, orphan);
  // The check waits one frame after the reattach; the reference then reads as empty because its
  // object is gone.
  driver.Step();
  EXPECT_FALSE(orphan);
}

// --- Weapon status banner ------------------------------------------------------------------

class WeaponBannerTest : public BattleScreensFixture {
 protected:
  // Each test starts with a panel that is registered for the weapon events and has shown no banner
  // yet. The assertions stop the setup before a missing part is dereferenced.
  void SetUp() override {
    BattleScreensFixture::SetUp();
    engine::Object* o =
        engine::Resources::Instantiate(BattleTemplates::kWeaponStatusPanel, &canvasObject());
    ASSERT_NE(o, nullptr);
    panel = o->GetComponent<UIWeaponStatusPanel>();
    ASSERT_NE(panel, nullptr);
    panel->RegisterEvents();
    flash = panel->fullScreenImage();
    ASSERT_NE(flash, nullptr);
    text = engine::RectTransform::Find(panel->statusText()->gameObject());
    // The resting place has to be read before the first banner, since every slide moves this same
    // transform.
    restX = text->anchoredPosition().x;
  }
  // The player's own weapon events, the source the registered panel listens to; raising one here
  // is what starts a banner.
  WeaponEvents& events() { return player().WeaponManager().Events(); }
  float TextX() const { return text->anchoredPosition().x; }

  UIWeaponStatusPanel* panel = nullptr;
  engine::Image* flash = nullptr;
  engine::RectTransform* text = nullptr;
  float restX = 0;
};

TEST_F(WeaponBannerTest, ABrokenWeaponShowsItsBrokenPictureWithAFlash) {
  events().OnBroken("weapon01");
  EXPECT_EQ(panel->statusText()->text(), "BROKEN!");
  EXPECT_EQ(panel->weaponImage()->sprite(), "Weapons/weapon01/UI_w_weapon01_broken");
  EXPECT_TRUE(flash->enabled());
  // The flash is still on at 0.06 s and gone at 0.10 s, so its end lies between the two checks.
  driver.RunFor(0.06);
  EXPECT_TRUE(flash->enabled());
  driver.RunFor(0.04);
  EXPECT_FALSE(flash->enabled());
  // The slide starts after the flash.
  driver.RunFor(0.4);
  // Half a second after the event the slide-in is over. The overlay's alpha is 65/255, about
  // 0.255.
  EXPECT_NEAR(TextX(), restX, 0.5f);
  EXPECT_NEAR(panel->overlayImage()->color().a, 65.0f / 255.0f, 1e-3);
}

TEST_F(WeaponBannerTest, ARepairedWeaponShowsItsWholePictureWithoutFlash) {
  events().OnRepaired("weapon02", 5, false);
  EXPECT_EQ(panel->statusText()->text(), "REPAIRED!");
  EXPECT_EQ(panel->weaponImage()->sprite(), "Weapons/weapon02/UI_w_weapon02");
  EXPECT_FALSE(flash->enabled());
  const float width = text->rect().width;
  // The text waits one text width to the right before it slides in, and it leaves to one width on
  // the left, so the distance follows the length of the words.
  EXPECT_NEAR(TextX(), width, 0.5f);
  // The overlay darkens to 65/255 in 0.1875 s, the text slides in with the overlay.
  driver.RunFor(0.1);
  EXPECT_FALSE(flash->enabled());
  // At 0.1 s of 0.1875 s the overlay is on its way, so its alpha is checked as a range; at 0.2 s
  // it has arrived.
  EXPECT_GT(panel->overlayImage()->color().a, 0.05f);
  EXPECT_LT(panel->overlayImage()->color().a, 65.0f / 255.0f);
  driver.RunFor(0.1);
  EXPECT_NEAR(panel->overlayImage()->color().a, 65.0f / 255.0f, 1e-3);
  // At rest until 1.45 s, then out to the left.
  driver.RunFor(1.2);
  // 1.4 s have passed, just short of the slide-out at 1.45 s. The next check, at 1.75 s, finds it
  // finished.
  EXPECT_NEAR(TextX(), restX, 0.5f);
  driver.RunFor(0.35);
  EXPECT_NEAR(TextX(), -width, 0.5f);
  EXPECT_NEAR(panel->overlayImage()->color().a, 0.0f, 1e-3);
}

// Timeline from the first banner: the second starts at 0.5 s, checks follow at 1.6, 2.0 and 2.4 s.
// The first banner's pending slide-out must be dropped, or it would pull the second text away at
// 1.45 s.
TEST_F(WeaponBannerTest, ASecondBannerStartsOverAndOnlyItsOwnSlideOutRuns) {
  events().OnRepaired("weapon02", 5, false);
  driver.RunFor(0.5);
  events().OnBroken("weapon03");
  EXPECT_EQ(panel->statusText()->text(), "BROKEN!");
  // 1.45 s after the first banner's slide-in: the second one stands.
  driver.RunFor(1.1);
  EXPECT_NEAR(TextX(), restX, 0.5f);
  driver.RunFor(0.4);
  // At 2.0 s the flash still matters: counted from the event itself, the slide-out would have
  // begun at 0.5 + 1.45 = 1.95 s. Counted from the slide-in after the flash, it begins a little
  // after 2.0 s.
  EXPECT_NEAR(TextX(), restX, 0.5f);
  // The second one's slide-out, 1.45 s after its own slide-in (after its flash).
  driver.RunFor(0.4);
  EXPECT_LT(TextX(), restX - 1);
}

}  // namespace
