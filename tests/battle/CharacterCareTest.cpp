// Healing, petrification and the weapon shown in the figure's hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CharacterStateMachine.h"
#include "battle/ICharacterState.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/BattleFixture.h"

namespace {

// The base set-up has to run first, then the draws are set to an empty list. A test that needs a
// certain draw sets its own list later, as the stone figure's does.
class CharacterCare : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Draws({});
  }
  // Reads the picture actually shown in the hand, not the weapon's data, so a missed redraw is
  // noticed.
  static std::string WeaponSprite(const Character& c) {
    return c.Visual()->WeaponSprite()->sprite();
  }
  // Looks at the holder's own active flag, which does not depend on whether its parents are
  // active.
  static bool HolderShown(const Character& c) { return c.Visual()->WeaponPivot()->activeSelf(); }
};

TEST_F(CharacterCare, AHealAddsUpToTheMaximumAndReportsWhatItAdded) {
  TestFigure* figure = MakeFigure("leech");
  std::vector<int> healed;
  events.HealedEvent.Add([&](Character* c, int amount) {
    EXPECT_EQ(c, figure);
    healed.push_back(amount);
  });
  figure->SetHitPoints(40, 50);
  // 40 + 25 would be 65 but stops at the maximum of 50, so the event reports the 10 gained and not
  // the 25 asked for.
  figure->Heal(25);
  EXPECT_EQ(figure->HP(), 50);
  figure->Heal(0);
  figure->Heal(-5);
  // Setting the hit points directly is no heal and raises no event; the list at the end holds just
  // the two real gains.
  figure->SetHitPoints(10, 50);
  figure->Heal(7);
  EXPECT_EQ(figure->HP(), 17);
  EXPECT_EQ(healed, (std::vector<int>{10, 7})) << "a heal of 0 or less reports nothing";
}

TEST_F(CharacterCare, PetrifyingTwiceRaisesOnceAndTheRoundsCountDownToZero) {
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  TestFigure* eye = MakeFigure("eye", Element::E);
  int started = 0;
  events.PetrificationStartedEvent.Add([&](Character* from, Character* to) {
    EXPECT_EQ(from, eye);
    EXPECT_EQ(to, hero);
    ++started;
  });
  // Setting the rounds already turns the figure to stone and raises the event. The second call
  // finds it petrified and raises nothing.
  hero->SetPetrifiedTurn(eye, 1);
  hero->SetPetrified(eye, true);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(hero->IsPetrified());
  EXPECT_EQ(hero->GetPetrifiedTurnRemaining(), 1);
  // Each idle phase of the game takes one round off: 1 becomes 0, and the next call leaves it
  // there. Reaching 0 does not free the figure; that takes a call of its own.
  hero->OnGameIdle();
  EXPECT_EQ(hero->GetPetrifiedTurnRemaining(), 0);
  hero->OnGameIdle();
  EXPECT_EQ(hero->GetPetrifiedTurnRemaining(), 0) << "never below 0";
  EXPECT_TRUE(hero->IsPetrified()) << "the battle ends the stone, not the count";
}

TEST_F(CharacterCare, TurningBackShrinksTakesTheOwnSkinAndGrowsBack) {
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  // The own picture is noted before the stone skin replaces it, to have something to compare with
  // after the change back.
  const std::string ownIdle = hero->Visual()->GetIdleSprite();
  hero->SetPetrifiedTurn(nullptr, 2);
  hero->Visual()->ApplySkin(CharacterVisual::GetSkinPath("HeroPetrified"), false);
  hero->Play(hero->GetIdleAnimId());
  EXPECT_EQ(hero->Visual()->Animator()->currentStateName(), "IdlePetrified");

  int unpetrified = 0;
  events.UnpetrificationStartedEvent.Add([&](Character*) { ++unpetrified; });
  engine::Object& pivot = *hero->Visual()->MovingPivot;
  engine::Object* shadow = pivot.FindChild("Shadow");
  // The state, the count and the event change at once, while the looks follow over time: the
  // figure shrinks, swaps its skin when small and then grows, with the shadow hidden meanwhile.
  hero->Unpetrify();
  EXPECT_FALSE(hero->IsPetrified());
  EXPECT_EQ(hero->GetPetrifiedTurnRemaining(), 0);
  EXPECT_EQ(unpetrified, 1);
  // 0.15 s falls within the shrink and 0.3 s after it, so the two checks lie on both sides of the
  // skin change.
  driver.RunFor(0.15);
  EXPECT_LT(pivot.localScale().x, 0.9f) << "shrinking";
  EXPECT_FALSE(shadow->activeSelf());
  driver.RunFor(0.15);  // the 0.22 s shrink is over
  EXPECT_EQ(hero->Visual()->GetIdleSprite(), ownIdle);
  EXPECT_EQ(hero->Visual()->Animator()->currentStateName(), "Idle");
  // At 0.6 s in total the growth is over, and the scale must be exactly one again, with nothing
  // left over from the animation.
  driver.RunFor(0.3);
  EXPECT_EQ(pivot.localScale(), engine::Vec3::one());
  EXPECT_TRUE(shadow->activeSelf());
}

TEST_F(CharacterCare, AStoneFigureNeverDodgesAndReelsInStone) {
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  // A miss rate of 1 would otherwise let the figure dodge. Being stone overrides it, so all 4
  // points of damage are returned.
  hero->missRate = 1;
  hero->SetPetrified(nullptr, true);
  Draws({0});
  EXPECT_EQ(hero->TakeDamage(MakeFigure("eye"), nullptr, 4, {}), 4);
  EXPECT_EQ(hero->Visual()->Animator()->currentStateName(), "DamagedPetrified");
}

TEST_F(CharacterCare, TheWeaponInHandFollowsChangesBreakageRepairsAndLevels) {
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  const WeaponConfig swordRow = MakeWeaponConfig("weapon01");
  const WeaponConfig bowRow =
      MakeWeaponConfig("weapon03", Element::E, Element::A, Element::None, 0, 1, WeaponType::Ranged);
  // The bow is the ranged weapon of the two, so switching to it must change the idle pose as well
  // as the picture.
  WeaponData sword(swordRow), bow(bowRow);
  std::vector<std::string> changed;
  events.WeaponChangedEvent.Add([&](Character*, WeaponData* w) { changed.push_back(w->Id()); });

  hero->ChangeWeapon(&sword);
  EXPECT_EQ(WeaponSprite(*hero), "Weapons/weapon01/weapon01");
  EXPECT_TRUE(HolderShown(*hero));
  hero->ChangeWeapon(&bow);
  EXPECT_EQ(WeaponSprite(*hero), "Weapons/weapon03/weapon03");
  EXPECT_EQ(hero->Visual()->Animator()->currentStateName(), "IdleRanged") << "idle: posed again";
  EXPECT_EQ(changed, (std::vector<std::string>{"weapon01", "weapon03"}));

  // A repair or level-up of another weapon changes nothing; of the one in hand, the picture.
  bow.SetHP(0);
  // The bow now has 0 hit points but still shows its whole picture, because calls that name other
  // weapons do not redraw it.
  hero->OnWeaponRepaired("weapon02", 3, false);
  hero->OnLevelUp("weapon01");
  EXPECT_EQ(WeaponSprite(*hero), "Weapons/weapon03/weapon03");
  // The redraw goes by the weapon's hit points at that moment and not by the kind of call, so even
  // a level-up brings up the broken picture at 0.
  hero->OnLevelUp("weapon03");
  EXPECT_EQ(WeaponSprite(*hero), "Weapons/weapon03/weapon03Broken");
  bow.SetHP(5);
  hero->OnWeaponRepaired("weapon03", 5, false);
  EXPECT_EQ(WeaponSprite(*hero), "Weapons/weapon03/weapon03");
  // The hit points are set before the figure is told, in the order a break needs, since the
  // picture is chosen from them.
  bow.SetHP(0);
  hero->OnWeaponBroken("weapon03");
  EXPECT_EQ(WeaponSprite(*hero), "Weapons/weapon03/weapon03Broken");
}

TEST_F(CharacterCare, ANewEquippedListRedrawsOnlyWhenItLacksTheWeaponInHand) {
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  const WeaponConfig swordRow = MakeWeaponConfig("weapon01");
  const WeaponConfig hammerRow = MakeWeaponConfig("weapon02");
  WeaponData sword(swordRow), hammer(hammerRow);
  hero->ChangeWeapon(&sword);
  // A made-up sprite name that a redraw would overwrite; finding it unchanged later proves that
  // none took place.
  hero->Visual()->WeaponSprite()->SetSprite("marker");
  hero->UpdateEquippedWeapons({&hammer, &sword});
  EXPECT_EQ(WeaponSprite(*hero), "marker") << "the weapon in hand is still equipped";
  EXPECT_EQ(hero->GetCurrentWeapon(), &sword);

  // The sword is missing from this list, so the figure takes the first entry. Above, the hammer
  // was first too, but the sword in hand had priority.
  hero->UpdateEquippedWeapons({&hammer});
  EXPECT_EQ(WeaponSprite(*hero), "Weapons/weapon02/weapon02") << "the list's first";
  EXPECT_EQ(hero->GetCurrentWeapon(), &hammer);

  // An empty list leaves no weapon: the holder goes, with a warning.
  hero->UpdateEquippedWeapons({});
  EXPECT_EQ(hero->GetCurrentWeapon(), nullptr);
  EXPECT_FALSE(HolderShown(*hero));
  EXPECT_TRUE(
      log->Contains("Failed to show the weapon of 'hero00': the equipped weapon list is empty"));
  EXPECT_EQ(hero->Visual()->Animator()->currentStateName(), "Idle");

  hero->UpdateEquippedWeapons({&sword});
  EXPECT_TRUE(HolderShown(*hero)) << "shown again with a weapon";
}

TEST_F(CharacterCare, MonstersHoldNoWeapon) {
  TestFigure* monster = MakeFigure("fishman", Element::F);
  EXPECT_FALSE(HolderShown(*monster));
  EXPECT_EQ(monster->gameObject().tag(), "Monster");
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  EXPECT_EQ(hero->gameObject().tag(), "Hero");
  EXPECT_EQ(hero->Visual()->Collider()->size(), (engine::Vec2{1, 1}));
  // The tag and the layer must reach the moving part of the figure too, not just its root object.
  hero->SetTag("Hero");
  hero->SetCollisionLayer(9);
  EXPECT_EQ(hero->Visual()->MovingPivot->tag(), "Hero");
  EXPECT_EQ(hero->Visual()->MovingPivot->layer(), 9);
}

}  // namespace
