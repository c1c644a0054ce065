// The figure's state machine: transitions, their timing, re-entry and the messages each state
// takes or ignores.
#include <gtest/gtest.h>

#include <string>

#include "battle/CharacterStateMachine.h"
#include "battle/CharacterStateMessage.h"
#include "battle/ICharacterState.h"
#include "battle/StateAttacking.h"
#include "battle/StateIdle.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/HeroData.h"
#include "tests/battle/BattleFixture.h"

namespace {

// Puts one figure on a grid cell, pushes it with damage, heals, state messages and a walk target,
// and reads back two things: the name of its current state and the pose its animator shows. Both
// are checked because one state can show several poses. Transitions made inside a call are visible
// at once, while timed ones need the driver to run frames. The log and the battle's events serve
// as witnesses for warnings, heals and reached targets.
class CharacterStates : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Draws({});  // every draw is 1: no dodge, no critical hit
    figure = MakeFigure("mushroom", Element::A, grid.GetCell(2, 2));
  }
  // Comparing names lets a test check states such as StateDamaged or StateMovingPost without
  // including their classes.
  std::string State() const { return figure->FSM->CurrentState()->ToString(); }
  // The pose comes from the animator, not from the state, so the two can disagree: StateDamaged
  // may show Damaged, DamagedBig or DamagedPetrified.
  std::string Pose() const { return figure->Visual()->Animator()->currentStateName(); }

  TestFigure* figure = nullptr;
};

TEST_F(CharacterStates, AFigureStartsIdleAndShowsItsIdlePose) {
  EXPECT_EQ(State(), "StateIdle");
  EXPECT_TRUE(figure->IsIdle);
  EXPECT_EQ(Pose(), "Idle");
}

TEST_F(CharacterStates, AHitReelsForFourTenthsOfASecondWithoutRestarting) {
  figure->TakeDamage(nullptr, nullptr, 5, {});
  EXPECT_EQ(State(), "StateDamaged");
  EXPECT_TRUE(figure->IsReceivingDamage);
  EXPECT_FALSE(figure->IsIdle);
  EXPECT_EQ(Pose(), "Damaged");
  driver.RunFor(0.25);
  // Kept for an exact comparison: no frame runs between here and the check, so a difference could
  // only come from the second hit re-entering the state.
  const float timeInState = figure->FSM->TimeInState;
  figure->TakeDamage(nullptr, nullptr, 5, {});
  EXPECT_EQ(State(), "StateDamaged");
  EXPECT_EQ(figure->FSM->TimeInState, timeInState) << "a second hit does not restart the state";
  EXPECT_EQ(figure->HP(), 40) << "it still takes the damage";
  // The time now adds up to 0.35 s, still inside the reel. The next 0.07 s makes 0.42 s, past its
  // end at 0.4 s counted from the first hit.
  driver.RunFor(0.1);
  EXPECT_EQ(State(), "StateDamaged");
  driver.RunFor(0.07);
  EXPECT_EQ(State(), "StateIdle");
  EXPECT_FALSE(figure->IsReceivingDamage);
  EXPECT_EQ(Pose(), "Idle");
}

TEST_F(CharacterStates, ACriticalHitAndAPetrifiedFigureReelWithTheirOwnPoses) {
  // The weapon's critical element is A, the figure's own, so the big reel comes from the element
  // match and not from a draw, which the set-up has ruled out.
  const WeaponConfig row = MakeWeaponConfig("weapon04", Element::None, /*critical*/ Element::A);
  WeaponData weapon(row);
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  figure->TakeDamage(hero, &weapon, 5, {});
  EXPECT_EQ(Pose(), "DamagedBig");
  // This outlasts the 0.4 s reel, so the next hit enters the damaged state anew and chooses a pose
  // again.
  driver.RunFor(0.5);
  figure->SetPetrified(hero, true);
  // The weapon is still critical against the figure, which shows that stone takes precedence over
  // the big reel.
  figure->TakeDamage(hero, &weapon, 5, {});
  EXPECT_EQ(Pose(), "DamagedPetrified");
}

TEST_F(CharacterStates, AKillingHitLeadsToDeathOnTheNextFrame) {
  figure->TakeDamage(nullptr, nullptr, 60, {});
  // Losing all HP does not switch to death inside the call; the reel state is entered first and
  // hands over when a frame runs.
  EXPECT_EQ(State(), "StateDamaged");
  driver.Step();
  EXPECT_EQ(State(), "StateDead");
  EXPECT_EQ(Pose(), "Death");
  // The death shows its four frames one after the other and stays on the last.
  auto shown = [this](const char* pose) {
    // The death frames are separate child objects, and a frame is on screen when its sprite
    // renderer is enabled. The name passed in has to be that of an existing child.
    return figure->Visual()
        ->Animator()
        ->gameObject()
        .Find(pose)
        ->GetComponent<engine::SpriteRenderer>()
        ->enabled();
  };
  EXPECT_TRUE(shown("death0"));
  driver.RunFor(0.5);
  EXPECT_TRUE(shown("death3"));
  EXPECT_FALSE(shown("death0"));
}

TEST_F(CharacterStates, OnlyTheHeroDataHealBringsTheDeadBack) {
  figure->TakeDamage(nullptr, nullptr, 60, {});
  driver.Step();
  ASSERT_EQ(State(), "StateDead");
  // The HP rises from 0 to 20, yet the figure stays dead: HP and state are separate, and a plain
  // heal touches just the first.
  figure->Heal(20);
  EXPECT_EQ(figure->HP(), 20);
  EXPECT_EQ(State(), "StateDead") << "a plain heal leaves the state";

  HeroConfig row{"hero00", "HERO", 60, 100, 0.08f};
  HeroData hero(row);
  // Starts at -1 so that an event that never fires cannot be mistaken for a heal of 0.
  int healed = -1;
  events.HealedEvent.Add([&](Character*, int amount) { healed = amount; });
  figure->OnHeroHealed(&hero, 15, false);
  EXPECT_EQ(healed, 15);
  EXPECT_EQ(State(), "StateIdle");
  EXPECT_EQ(Pose(), "Idle");
}

TEST_F(CharacterStates, ReEnteringAStateWarnsUnlessItIsTheAttack) {
  // The figure is idle from the start, so this is already a re-entry.
  figure->FSM->GoToState(*figure, StateIdle::Instance());
  EXPECT_TRUE(log->Contains("Re-entering the same state... StateIdle"));
  EXPECT_TRUE(figure->IsIdle) << "exited and entered again";
  // The idle warning must go first, or the substring check below would find it.
  log->Clear();
  figure->FSM->GoToState(*figure, StateAttacking::Instance());
  // The first call moved from idle to attacking; this second one is the re-entry that has to stay
  // silent.
  figure->FSM->GoToState(*figure, StateAttacking::Instance());
  EXPECT_FALSE(log->ContainsSubstring("Re-entering"));
  EXPECT_TRUE(figure->IsAttacking);
  EXPECT_FALSE(figure->IsIdle);
}

TEST_F(CharacterStates, AnAttackMayBeginFromAnyStateButWarnsOutsideIdleAndAttacking) {
  figure->FSM->OnMessage(CharacterAttackBegin(figure));
  EXPECT_EQ(State(), "StateAttacking");
  EXPECT_EQ(Pose(), "Jump") << "bare-handed";
  EXPECT_FALSE(log->ContainsSubstring("starting an attack"));

  TestFigure* other = MakeFigure("acorn", Element::A, grid.GetCell(3, 3));
  // One point of damage puts the figure into StateDamaged without killing it, and no frame runs
  // before the attack message arrives.
  other->TakeDamage(nullptr, nullptr, 1, {});
  other->FSM->OnMessage(CharacterAttackBegin(other));
  EXPECT_EQ(other->FSM->CurrentState()->ToString(), "StateAttacking");
  EXPECT_TRUE(
      log->Contains("This character is starting an attack while not being in IDLE/ATTACKING state: "
                    "StateDamaged"));
}

TEST_F(CharacterStates, TheAttackPoseFollowsTheWeaponKind) {
  struct Case {
    const char* id;
    WeaponType type;
    const char* pose;
  };
  // The kind of weapon picks the base pose, and weapon04 and weapon09 have variants of their own.
  // A bomb leaves the idle pose although its id begins with weapon04.
  const Case cases[] = {
      {"weapon01", WeaponType::Melee, "Jump"},
      {"weapon04", WeaponType::Melee, "JumpWeapon04"},
      {"weapon03", WeaponType::Ranged, "JumpRanged"},
      {"weapon09", WeaponType::Ranged, "JumpRangedWeapon09"},
      {"weapon04Bomb", WeaponType::Bomb, "Idle"},
  };
  for (const Case& c : cases) {
    const WeaponConfig row =
        MakeWeaponConfig(c.id, Element::None, Element::None, Element::None, 0, 0, c.type);
    WeaponData weapon(row);
    // A new hero for each case starts from idle, so no pose is left over from the case before.
    TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
    hero->currentWeapon = &weapon;
    hero->FSM->OnMessage(CharacterAttackBegin(hero));
    EXPECT_EQ(hero->Visual()->Animator()->currentStateName(), c.pose) << c.id;
    EXPECT_EQ(hero->GetLastJumpPosition(), hero->GetPosition()) << "the attack notes its start";
    // The weapon lives in this pass of the loop, so the hero must let go of it before it is
    // destroyed.
    hero->currentWeapon = nullptr;
  }
}

TEST_F(CharacterStates, AWalkTargetIsFollowedFromIdleOnly) {
  figure->FSM->OnMessage(CharacterAttackBegin(figure));
  const engine::Vec3 start = figure->GetPosition();
  figure->SetTargetPos({start.x + 1, start.y, start.z});
  driver.Step(10);
  EXPECT_EQ(State(), "StateAttacking");
  EXPECT_EQ(figure->GetPosition(), start) << "not while attacking";

  // The target set during the attack was kept, so the walk begins on the next frame without
  // setting it again.
  figure->FSM->GoToState(*figure, StateIdle::Instance());
  int reached = 0;
  events.TargetReachedEvent.Add([&] { ++reached; });
  driver.Step();
  EXPECT_EQ(State(), "StateMoving");
  EXPECT_TRUE(figure->IsMoving);
  EXPECT_EQ(Pose(), "Run");
  // 5 units a second: within 0.12 of the target after 0.18 s; the frame after the pre-move
  // routine is over is the first step.
  ASSERT_TRUE(driver.RunUntil([&] { return reached > 0; }, 100));
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(State(), "StateMovingPost");
  // Exact equality holds because the figure is put on the target once it is close enough, instead
  // of stopping where its last step ended.
  EXPECT_EQ(figure->GetPosition().x, start.x + 1) << "snapped to the target";
  driver.Step(3);
  EXPECT_EQ(State(), "StateIdle");
  EXPECT_FALSE(figure->IsMoving);
  EXPECT_FALSE(figure->HasTargetPos());
}

}  // namespace
