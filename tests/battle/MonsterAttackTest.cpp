/*
 * Plays out the special attacks of monsters against a hero standing at the centre of the board:
 * fire breath, the eye's petrifying spell and the leech's bite. Each test spawns a monster on a
 * cell, starts its attack and runs the driver past the moments where something should happen. For
 * the eye and the leech, the target must be set before the attack phase starts, and the phase
 * clears it again when the attack is over, which is how the tests see the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BattleFixture.h"
#include "battle/CharacterEyeAttackingPhase.h"
#include "battle/CharacterLeechAttackingPhase.h"
#include "battle/Firebreath.h"
#include "battle/Monster.h"
#include "foundation/tables/MonsterConfig.h"

namespace {

MonsterConfig Row(const char* id, WeaponType weapon) {
  MonsterConfig c;
  c.Id = id;
  c.Name = id;
  // Minimum and maximum are equal, so a hit is exactly 7 and the tests can expect exact health
  // values.
  c.DamageMin = 7;
  c.DamageMax = 7;
  c.HP = 30;
  c.WeaponType = weapon;
  c.MovePatternForward = "Center";
  c.MovePatternBackward = "Back";
  c.AttackAttemptCountMax = 10;
  return c;
}

class MonsterAttackTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // The hero gets no cell: it stands at the origin, inside the innermost layer, and has 100
    // health so that losses are easy to read.
    hero = MakeFigure("hero00", Element::None, nullptr, true);
    hero->SetPosition(0, 0);
    hero->SetHitPoints(100, 100);
  }
  Monster* Spawn(const MonsterConfig& row, int layer, int column) {
    Monster* m = Monster::Create(row, {}, events, 1, 1);
    Place(*m, *grid.GetCell(layer, column));
    return m;
  }
  // These figures start with 50 health, so one burn of 10 leaves 40.
  TestFigure* Occupant(int layer, int column) {
    return MakeFigure("mushroom", Element::None, grid.GetCell(layer, column));
  }
  TestFigure* hero = nullptr;
};

TEST_F(MonsterAttackTest, FireBreathBurnsUpToThreeCellsInwardsAndTheHeroOnlyWhenItGetsThere) {
  struct Case {
    int fromLayer;
    bool heroBurned;
    int flames;
  };
  // clang-format off
  const Case cases[] = {
      {3, false, 3},  // layers 2, 1 and 0
      {2, true, 3},   // layers 1 and 0, then the hero
      {0, true, 1},   // past the board at once
  };
  // clang-format on
  int column = 0;
  for (const Case& c : cases) {
    // Each case uses a column of its own, four further on, so figures left over from earlier cases
    // are not in the line of fire.
    column += 4;
    Monster* dragon = Spawn(Row("dragon", WeaponType::Fireball), c.fromLayer, column);
    std::vector<TestFigure*> inLine;
    // Fills the cells from the one in front of the breather down to layer 0. From layer 0 there
    // are none, and the hero is the first thing reached.
    for (int layer = c.fromLayer - 1; layer >= 0; --layer)
      inLine.push_back(Occupant(layer, column));
    // A monster behind the breather is out of the line.
    TestFigure* behind = Occupant(c.fromLayer + 1, column);
    hero->SetHitPoints(100, 100);
    Firebreath* breath = Firebreath::Create(*dragon, 10, hero);
    // Goes null when the object is destroyed, which lets the test check the end without touching a
    // dead pointer.
    engine::Ref<engine::Object> breathObject(&breath->gameObject());
    driver.RunFor(0.5);
    // The reach is three steps. From layer 3 the cells use them all and the hero is spared; from
    // layer 2 two cells leave one step for the hero.
    EXPECT_EQ(breath->FlameCount(), c.flames) << c.fromLayer;
    for (TestFigure* f : inLine) EXPECT_EQ(f->HP(), 40) << c.fromLayer;
    EXPECT_EQ(behind->HP(), 50) << c.fromLayer;
    EXPECT_EQ(hero->HP(), c.heroBurned ? 90 : 100) << c.fromLayer;
    driver.RunFor(2.5);
    EXPECT_FALSE(breathObject) << "gone once every flame has played";
  }
}

TEST_F(MonsterAttackTest, AFireBreathAimedAtAMonsterWarnsAndStillBurnsIt) {
  Monster* dragon = Spawn(Row("dragon", WeaponType::Fireball), 0, 0);
  TestFigure* other = MakeFigure("woodlog");
  Firebreath::Create(*dragon, 10, other);
  driver.RunFor(0.3);
  EXPECT_TRUE(log->Contains(
      "Firebreath should be targetting the hero at this point. This should not happen."));
  // The warning does not stop the attack: from layer 0 the flame goes straight to the given
  // target, 50 - 10 = 40.
  EXPECT_EQ(other->HP(), 40);
}

TEST_F(MonsterAttackTest, TheEyePetrifiesTheHeroAndFinishesWhenTheSpellIsCast) {
  Monster* eye = Spawn(Row("eye", WeaponType::Ranged), 3, 0);
  auto* phase = eye->gameObject().AddComponent<CharacterEyeAttackingPhase>();
  phase->Init(*eye);
  eye->SetAttackingPhase(phase);
  eye->SetCurrentTarget(hero);
  phase->StartAttackEndPhase();
  EXPECT_TRUE(hero->IsPetrified());
  EXPECT_EQ(hero->GetPetrifiedTurnRemaining(), 1);
  EXPECT_EQ(hero->HP(), 100);  // no damage
  // The hero is petrified at once, but the target stays set until the spell has played, so the
  // attack still counts as running.
  EXPECT_EQ(eye->CurrentAttackTarget.get(), hero);
  driver.RunFor(1.2);
  EXPECT_EQ(eye->CurrentAttackTarget.get(), nullptr);

  // Already petrified: over at once.
  eye->SetCurrentTarget(hero);
  phase->StartAttackEndPhase();
  // No frame has run since the start, so there is no second spell to wait for.
  EXPECT_EQ(eye->CurrentAttackTarget.get(), nullptr);
}

TEST_F(MonsterAttackTest, AnEyeAimedAtAnotherFigureFinishesAtOnce) {
  Monster* eye = Spawn(Row("eye", WeaponType::Ranged), 3, 0);
  TestFigure* other = MakeFigure("woodlog");
  auto* phase = eye->gameObject().AddComponent<CharacterEyeAttackingPhase>();
  phase->Init(*eye);
  // The target is not the hero, so the phase casts nothing and clears it straight away.
  eye->SetCurrentTarget(other);
  phase->StartAttackEndPhase();
  EXPECT_FALSE(other->IsPetrified());
  EXPECT_EQ(eye->CurrentAttackTarget.get(), nullptr);
}

TEST_F(MonsterAttackTest, ALeechHealsByWhatItDrankAndGoesHome) {
  Monster* leech = Spawn(Row("leech", WeaponType::Melee), 0, 6);
  // Health is 10 of 30, which leaves room for the full 7 to be healed: 10 + 7 = 17.
  leech->SetHP(10);
  auto* phase = leech->gameObject().AddComponent<CharacterLeechAttackingPhase>();
  phase->Init(*leech);
  leech->SetAttackingPhase(phase);
  leech->SetCurrentTarget(hero);
  phase->MoveTowardOpponent();
  driver.RunFor(0.3);  // the bite lands 0.25 s in, on the hero
  EXPECT_EQ(hero->HP(), 93);
  EXPECT_EQ(phase->DamageDealt(), 7);
  driver.RunFor(1.1);  // back after 1 s
  EXPECT_EQ(leech->HP(), 17);
  const engine::Vec3 home = grid.GetCell(0, 6)->ToMapPos();
  EXPECT_NEAR(leech->GetPosition().x, home.x, 1e-4);
  EXPECT_NEAR(leech->GetPosition().y, home.y, 1e-4);
  // Being home is not yet the end of the attack; the target is cleared some time later, within
  // this last stretch.
  driver.RunFor(1.1);
  EXPECT_EQ(leech->CurrentAttackTarget.get(), nullptr);
}

}  // namespace
