// A figure's hits: outgoing damage with the combo, the dodge roll, resistance, critical hits,
// locked chests, hit points and leaving the board, and what the hub hears of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleScreens.h"
#include "battle/Cell.h"
#include "battle/CharacterStateMachine.h"
#include "battle/ICharacterState.h"
#include "battle/PlainBattleScreens.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/BattleFixture.h"

namespace {

// Rolls single hits against a figure on the grid and checks what comes of them. A test sets the
// figure's state, scripts the random draws, then calls TakeDamage and compares the returned damage
// with the hit points, the state name and the hub's events. The listeners added in SetUp write
// into heard in the order the hub raises them, so sequence can be compared as a list of strings.
// Draws has to be called before the hit it is meant for, because the dodge roll and the critical
// roll are taken inside TakeDamage.
class CharacterDamage : public BattleFixture {
 protected:
  void SetUp() override {
    // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand, here
    // before figures and listeners are added.
    BattleFixture::SetUp();
    attacker = MakeFigure("hero00", Element::None, nullptr, true);
    // Element D is what the weapon rows below are built around: a row resists, crits or misses
    // this figure only where its matching column is D.
    target = MakeFigure("mushroom", Element::D, grid.GetCell(2, 4));
    events.AttackThrownEvent.Add([this](Character*, Character*) { heard.push_back("thrown"); });
    events.DodgedEvent.Add([this](Character*, Character*, engine::Vec3 mark) {
      heard.push_back("dodged");
      dodgeMark = mark;
    });
    events.DamagedEvent.Add([this](Character* from, Character* to, WeaponData*, int damage) {
      // The suffix samples IsReceivingDamage at the moment of the raise. Reading it after
      // TakeDamage returned could not tell whether the state changed before or after the hub was
      // told.
      heard.push_back("damaged " + std::to_string(damage) +
                      (to->IsReceivingDamage ? " (in state)" : ""));
      damagedFrom = from;
    });
  }

  std::string StateOf(const Character& c) const { return c.FSM->CurrentState()->ToString(); }

  TestFigure* attacker = nullptr;
  TestFigure* target = nullptr;
  std::vector<std::string> heard;
  engine::Vec3 dodgeMark;
  Character* damagedFrom = nullptr;
};

TEST_F(CharacterDamage, TheComboAddsAQuarterPerCountUpToTen) {
  struct Case {
    int raw, combo, want;
  };
  // ceil((1 + 0.25 c) x raw): 12.5 rounds up to 13, 17.5 to 18; the combo counts at most 10.
  const Case cases[] = {{10, 0, 10},  {10, 1, 13}, {10, 3, 18}, {10, 10, 35},
                        {10, 15, 35}, {7, 2, 11},  {0, 5, 0}};
  // The row {7, 2, 11} works out as 1.5 x 7 = 10.5, rounded up to 11. Combo 15 is cut to 10, so it
  // gives the same 3.5 x 10 = 35 as combo 10.
  for (const Case& c : cases) {
    attacker->rawDamage = c.raw;
    attacker->SetComboDamageBonus(c.combo);
    EXPECT_EQ(attacker->GetDamage(), c.want) << "raw " << c.raw << ", combo " << c.combo;
  }
}

TEST_F(CharacterDamage, AResistedHitIsHalvedToTheEvenNeighbour) {
  const WeaponConfig row = MakeWeaponConfig("weapon05", /*weak*/ Element::D);
  WeaponData weapon(row);
  struct Case {
    int damage, want;
  };
  // Halves are 0.5, 1.5, 2.5, 3.5 and 4, and ties go to the even number: 0, 2, 2, 4, 4. A hit of 1
  // therefore does no damage at all, though it still counts as resisted.
  for (const Case c : {Case{1, 0}, Case{3, 2}, Case{5, 2}, Case{7, 4}, Case{8, 4}}) {
    // Hit points are refilled on each pass, otherwise the losses would add up and 50 - want would
    // hold for the first case only.
    target->SetHitPoints(50, 50);
    Draws({1});  // no dodge
    EXPECT_EQ(target->TakeDamage(attacker, &weapon, c.damage, {}), c.want) << c.damage;
    EXPECT_EQ(target->HP(), 50 - c.want);
    EXPECT_TRUE(target->IsDamageResistant);
    EXPECT_FALSE(target->IsReceivingCriticalDamage) << "a resisted hit is never critical";
  }
}

TEST_F(CharacterDamage, CriticalHitsDoubleByElementOrByChance) {
  // Weak is C here, so the target's D matches the critical column alone and no resistance
  // interferes.
  const WeaponConfig criticalRow =
      MakeWeaponConfig("weapon01", Element::C, /*critical*/ Element::D);
  WeaponData critical(criticalRow);
  // None of this row's elements is D, which leaves the 0.05 chance as the only way to a critical
  // hit.
  const WeaponConfig chanceRow = MakeWeaponConfig("weapon02", Element::F, Element::E, Element::None,
                                                  /*criticalChances*/ 0.05f);
  WeaponData byChance(chanceRow);
  struct Case {
    const char* what;
    WeaponData* weapon;
    bool withAttacker;
    std::vector<float> draws;  // the dodge roll first, then the critical roll
    int want;
    int wantDraws;
  };
  const Case cases[] = {
      {"the critical element", &critical, true, {1}, 14, 1},
      {"a draw within the chance", &byChance, true, {1, 0.04f}, 14, 2},
      {"a draw past the chance", &byChance, true, {1, 0.06f}, 7, 2},
      {"no attacker: no roll at all", &critical, false, {}, 7, 0},
      {"no weapon: never critical", nullptr, true, {1, 0}, 7, 1},
  };
  // Damage 7 doubles to 14. A matching critical element settles the matter without a roll, so that
  // case uses one draw, the dodge roll. The chance weapon needs a second draw: 0.04 lies within
  // 0.05 and doubles, 0.06 does not. Without an attacker even the critical element is ignored and
  // nothing is drawn.
  for (const Case& c : cases) {
    target->SetHitPoints(50, 50);
    // The returned object counts the draws taken, which shows whether a roll happened at all and
    // not just how it came out.
    UnitDraws& draws = Draws(c.draws);
    EXPECT_EQ(target->TakeDamage(c.withAttacker ? attacker : nullptr, c.weapon, 7, {}), c.want)
        << c.what;
    // In this table 14 appears only for critical cases, so the wanted damage doubles as the wanted
    // flag.
    EXPECT_EQ(target->IsReceivingCriticalDamage, c.want == 14) << c.what;
    EXPECT_EQ(draws.draws, c.wantDraws) << c.what;
  }
}

TEST_F(CharacterDamage, TheDodgeChanceComesFromTheMissElementTheSalamanderAndTheFigure) {
  // D stands only in the miss column, so this weapon raises the dodge chance without being
  // resisted or critical.
  const WeaponConfig missRow =
      MakeWeaponConfig("weapon03", Element::E, Element::A, /*miss*/ Element::D);
  WeaponData miss(missRow);
  const WeaponConfig plainRow = MakeWeaponConfig("weapon06", Element::E, Element::B);
  WeaponData plain(plainRow);
  TestFigure* salamander = MakeFigure("salamander", Element::C, nullptr);
  salamander->monster = false;  // a monster's hit on a monster is never dodged; keep it apart

  struct Case {
    const char* what;
    Character* from;
    WeaponData* weapon;
    float missRate;
    float draw;
    bool dodged;
  };
  // The chances add up: 0.5 + 0.1 = 0.6 lets a draw of 0.59 dodge, and 0.17 + 0.1 = 0.27 lets 0.26
  // dodge. The salamander with the miss weapon has 0.17 and not 0.5, which is why a draw of 0.2
  // hits.
  const Case cases[] = {
      {"miss element: 0.5, just within", attacker, &miss, 0, 0.49f, true},
      {"miss element: 0.5, just past", attacker, &miss, 0, 0.51f, false},
      {"miss element plus the figure's own rate", attacker, &miss, 0.1f, 0.59f, true},
      {"no miss element: the figure's own rate only", attacker, &plain, 0.1f, 0.09f, true},
      {"no miss element, past the rate", attacker, &plain, 0.1f, 0.11f, false},
      {"the salamander replaces the miss element's 0.5", salamander, &miss, 0, 0.2f, false},
      {"the salamander's 0.17 with any weapon", salamander, nullptr, 0, 0.16f, true},
      {"the salamander's 0.17 plus the rate", salamander, &plain, 0.1f, 0.26f, true},
  };
  for (const Case& c : cases) {
    target->SetHitPoints(50, 50);
    target->missRate = c.missRate;
    // The first value is the dodge roll. The 1 after it is there for a critical roll, so that a
    // hit that lands stays at 6 and leaves 44.
    Draws({c.draw, 1});
    const int taken = target->TakeDamage(c.from, c.weapon, 6, {});
    EXPECT_EQ(taken == 0, c.dodged) << c.what << ": took " << taken;
    EXPECT_EQ(target->HP(), c.dodged ? 50 : 44) << c.what;
  }
}

TEST_F(CharacterDamage, SomeHitsAreNeverDodged) {
  TestFigure* monster = MakeFigure("acorn", Element::A, nullptr);
  target->missRate = 1;  // would dodge every roll

  struct Case {
    const char* what;
    Character* from;
    bool petrified, isStatic;
  };
  const Case cases[] = {
      {"a monster hit by a monster", monster, false, false},
      {"a petrified figure", attacker, true, false},
      {"a static figure", attacker, false, true},
      {"a hit without an attacker", nullptr, false, false},
  };
  for (const Case& c : cases) {
    target->SetHitPoints(50, 50);
    // Both flags are written on every pass, false included, so the petrified case does not leak
    // into the static one after it.
    target->SetPetrified(nullptr, c.petrified);
    target->isStatic = c.isStatic;
    // A draw of 0 against a rate of 1 would certainly dodge. Taking 6 with zero draws shows that
    // the roll is skipped, not merely lost.
    UnitDraws& draws = Draws({0});
    // Without a weapon there is no critical roll either: any draw would be the dodge roll.
    EXPECT_EQ(target->TakeDamage(c.from, nullptr, 6, {}), 6) << c.what;
    EXPECT_EQ(draws.draws, 0) << c.what << ": no dodge roll";
  }
}

TEST_F(CharacterDamage, ADodgeRaisesThrownThenDodgedAndTakesNothing) {
  TestFigure* plainFigure = MakeFigure("woodlog", Element::None, grid.GetCell(3, 0));
  // With no weapon the chance is the figure's own 0.5, and the scripted 0.2 falls within it.
  plainFigure->missRate = 0.5f;
  events.AttackThrownEvent.Add([&](Character* from, Character* to) {
    EXPECT_EQ(from, attacker);
    EXPECT_EQ(to, plainFigure);
  });
  Draws({0.2f});
  // The position is read before the hit, because the dodge moves the figure and both the text mark
  // and the way back are measured from here.
  const engine::Vec3 s = plainFigure->GetPosition();
  EXPECT_EQ(plainFigure->TakeDamage(attacker, nullptr, 9, {}), 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"thrown", "dodged"}));
  EXPECT_EQ(plainFigure->HP(), 50);
  EXPECT_EQ(StateOf(*plainFigure), "StateIdle") << "a dodge leaves the state as it is";
  EXPECT_EQ(plainFigure->Visual()->Animator()->currentStateName(), "Dodge");
  // No status bar: the text shows at 0.75 of the figure's drawn height above its map point. The
  // drawn box runs from the select shadow's bottom (-0.125) to the pose's top (0.25 + 0.275).
  EXPECT_FLOAT_EQ(dodgeMark.x, s.x);
  // The box is 0.525 + 0.125 = 0.65 high, so the mark sits 0.4875 above the map point.
  EXPECT_NEAR(dodgeMark.y, s.y + 0.75f * 0.65f, 1e-4f);
  EXPECT_FLOAT_EQ(dodgeMark.z, s.z);

  // The attacker never jumped: the dodge moves half a unit away from the origin, and back.
  const engine::Vec3 away = s + engine::Vec3(engine::Vec2(s.x, s.y) / s.xy().Length() * 0.5f);
  // At 0.2 s the figure is at the far end of its sidestep; 0.6 s in all is enough for it to return
  // and for the animator to fall back to Idle.
  driver.RunFor(0.2);
  EXPECT_NEAR(plainFigure->GetPosition().x, away.x, 1e-3f);
  EXPECT_NEAR(plainFigure->GetPosition().y, away.y, 1e-3f);
  driver.RunFor(0.4);
  EXPECT_EQ(plainFigure->GetPosition(), s);
  EXPECT_EQ(plainFigure->Visual()->Animator()->currentStateName(), "Idle");
}

TEST_F(CharacterDamage, TheDodgeTextShowsAtTheStatusBar) {
  TestFigure* monster = MakeFigure("ghost", Element::None, grid.GetCell(1, 8));
  monster->missRate = 1;
  // The bar is recognised by its name beneath the moving pivot. Its height of 0.8 then replaces
  // the three-quarter height used for a figure without one.
  engine::Object* bar =
      engine::Object::Create(PlainBattleScreens::StatusBarName, monster->Visual()->MovingPivot);
  bar->SetLocalPosition({0, 0.8f, 0});
  Draws({0});
  monster->TakeDamage(attacker, nullptr, 3, {});
  EXPECT_FLOAT_EQ(dodgeMark.y, monster->GetPosition().y + 0.8f);
}

TEST_F(CharacterDamage, AHitThatLandsGoesThroughTheStateMachineBeforeTheHubHearsIt) {
  Draws({1});
  EXPECT_EQ(target->TakeDamage(attacker, nullptr, 9, {0.5f, 0.5f}), 9);
  // The suffix proves the order: IsReceivingDamage was already set when the hub raised the event.
  EXPECT_EQ(heard, (std::vector<std::string>{"thrown", "damaged 9 (in state)"}));
  EXPECT_EQ(damagedFrom, attacker);
  EXPECT_EQ(StateOf(*target), "StateDamaged");
  EXPECT_EQ(target->HP(), 41);
}

TEST_F(CharacterDamage, ALockedChestTakesNothingButStillReels) {
  TestFigure* chest = MakeFigure("chestLocked", Element::None, grid.GetCell(4, 4));
  chest->lockedChest = true;
  Draws({1});
  // A dodge returns 0 as well. What tells the two apart is the damaged event with 0 and the change
  // to StateDamaged.
  EXPECT_EQ(chest->TakeDamage(attacker, nullptr, 30, {}), 0);
  EXPECT_EQ(chest->HP(), 50);
  EXPECT_EQ(heard.back(), "damaged 0 (in state)");
  EXPECT_EQ(StateOf(*chest), "StateDamaged");
}

TEST_F(CharacterDamage, HitPointsStopAtZeroAndTheCellIsFreedAtOnce) {
  // The cell is kept in a local because CurrentCell is null once the figure has died.
  Cell* cell = target->CurrentCell;
  bool freeWhenHeard = false;
  // This listener runs during the raise and records whether the cell was free then. Listeners can
  // still find the dying figure on its cell.
  events.DamagedEvent.Add(
      [&](Character*, Character*, WeaponData*, int) { freeWhenHeard = !cell->IsOccupied(); });
  Draws({1});
  // The return value is the full 80 of the hit, not the 50 hit points that were there to lose.
  EXPECT_EQ(target->TakeDamage(attacker, nullptr, 80, {}), 80);
  EXPECT_EQ(target->HP(), 0);
  EXPECT_TRUE(target->IsDead());
  EXPECT_FALSE(cell->IsOccupied());
  EXPECT_EQ(target->CurrentCell, nullptr);
  EXPECT_FALSE(freeWhenHeard) << "the cell is left after the hub heard the hit";

  // DecreaseHP is called directly to show that it stops at zero by itself: 5 - 9 gives 0, not -4.
  target->SetHitPoints(5, 50);
  target->DecreaseHP(9);
  EXPECT_EQ(target->HP(), 0);
}

TEST_F(CharacterDamage, ElementTestsNeedASetElementThatIsTheFiguresOwn) {
  const WeaponConfig allD = MakeWeaponConfig("w", Element::D, Element::D, Element::D);
  WeaponData weaponD(allD);
  const WeaponConfig allNone = MakeWeaponConfig("n");
  WeaponData weaponNone(allNone);
  TestFigure* none = MakeFigure("chest", Element::None, nullptr);
  EXPECT_TRUE(target->IsWeaponWeakAgainstMe(&weaponD));
  EXPECT_TRUE(target->IsWeaponCriticalAgainstMe(&weaponD));
  EXPECT_TRUE(target->IsWeaponMissAgainstMe(&weaponD));
  // None never matches, not even None against None: the first figure has no element and the
  // weapon's three columns are unset too. A null weapon simply answers false.
  for (const Character* c :
       {static_cast<const Character*>(none), static_cast<const Character*>(target)}) {
    EXPECT_FALSE(c->IsWeaponWeakAgainstMe(&weaponNone));
    EXPECT_FALSE(c->IsWeaponCriticalAgainstMe(&weaponNone));
    EXPECT_FALSE(c->IsWeaponMissAgainstMe(&weaponNone));
    EXPECT_FALSE(c->IsWeaponWeakAgainstMe(nullptr));
  }
  EXPECT_FALSE(none->IsWeaponWeakAgainstMe(&weaponD)) << "a figure of element None";
}

TEST_F(CharacterDamage, HP01IsTheFillAndZeroForAMaximumOfZero) {
  target->SetHitPoints(15, 60);
  EXPECT_FLOAT_EQ(target->HP01(), 0.25f);
  // A maximum of zero would make the fill 5 / 0; the result has to be a plain 0.
  target->SetHitPoints(5, 0);
  EXPECT_EQ(target->HP01(), 0.0f);
}

TEST_F(CharacterDamage, ShrinkingAwayCountsAsDeadAndEndsInAKill) {
  Cell* cell = target->CurrentCell;
  std::vector<Character*> shrunk;
  events.ScaleToDeadEvent.Add([&](Character* c) {
    shrunk.push_back(c);
    EXPECT_GT(c->HP(), 0) << "raised before the kill";
  });
  // The figure counts as dead from this call on, although its 50 hit points stay until the shrink
  // is over. Code that needs to know about death should ask IsDead and not compare HP with zero.
  target->ScaleToHideAndKill(0.1f);
  EXPECT_TRUE(target->IsDead());
  EXPECT_TRUE(target->IsAnimating());
  EXPECT_EQ(target->HP(), 50);
  // The whole run takes 0.1 + 0.2 = 0.3 s. The checks fall on either side of it, at 0.25 s and
  // 0.35 s.
  driver.RunFor(0.25);
  EXPECT_TRUE(shrunk.empty()) << "0.1 s delay, 0.2 s shrink";
  driver.RunFor(0.1);
  // Comparing the whole list also shows that the event was raised exactly once.
  EXPECT_EQ(shrunk, std::vector<Character*>{target});
  EXPECT_EQ(target->HP(), 0);
  EXPECT_FALSE(cell->IsOccupied());
  EXPECT_EQ(target->Visual()->MovingPivot->localScale(), engine::Vec3::zero());
}

}  // namespace
