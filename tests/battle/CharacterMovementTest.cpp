// Where a figure stands and how it moves: depth, facing, walk targets, paths of grid steps, the
// move-pattern state, and the push-back after a hit with its chain push.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/Cell.h"
#include "battle/CharacterStateMachine.h"
#include "battle/ICharacterState.h"
#include "battle/PlainBattleScreens.h"
#include "tests/battle/BattleFixture.h"

namespace {

using D = MoveDirection;

// Moves figures about the grid by walking orders and by hits, then compares the cell they occupy
// with the place where they are drawn. The two are checked separately because a push changes the
// cell at once, while the position catches up as the driver advances time. Hits come from one hero
// through Hit, which builds a fresh weapon with the wanted push-back force. Random draws are fixed
// in SetUp, before any hit, so no test here depends on chance.
class CharacterMovement : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Draws({});  // every draw is 1: no dodge, no critical hit
    hero = MakeFigure("hero00", Element::None, nullptr, true);
  }

  // A hit of `damage` from the hero with a weapon of that push-back force.
  int Hit(TestFigure& figure, int damage, int pushForce) {
    // The row has no elements and a critical chance of 0, so the damage arrives unchanged and only
    // the force matters. The running number keeps the names apart.
    rows.push_back(MakeWeaponConfig("push" + std::to_string(rows.size()), Element::None,
                                    Element::None, Element::None, 0, pushForce));
    weapons.push_back(std::make_unique<WeaponData>(rows.back()));
    return figure.TakeDamage(hero, weapons.back().get(), damage, {});
  }

  // Gives the cell as layer and column, for example "3,5", or "none" for a figure that stands on
  // no cell.
  static std::string At(const Character& c) {
    const Cell* cell = c.CurrentCell;
    return cell ? std::to_string(cell->Layer) + "," + std::to_string(cell->Column) : "none";
  }

  TestFigure* hero = nullptr;
  // Adding to the end of a deque leaves references to earlier elements valid, so rows already used
  // for a weapon stay where they are when another hit adds one.
  std::deque<WeaponConfig> rows;
  // Each weapon is held through a pointer, so its address survives the growth of the vector; the
  // weapons live until the fixture is destroyed.
  std::vector<std::unique_ptr<WeaponData>> weapons;
};

TEST_F(CharacterMovement, DepthFollowsHeight) {
  TestFigure* figure = MakeFigure("mushroom");
  struct Case {
    float x, y, z;
  };
  // The four rows follow z = 2y - 3: y = 1 gives -1, y = -1 gives -5, y = 0 gives -3 and y = 3.5
  // gives 4. The x value plays no part.
  for (const Case c : {Case{0.5f, 1, -1}, Case{0, -1, -5}, Case{2, 0, -3}, Case{0, 3.5f, 4}}) {
    figure->SetPosition(c.x, c.y);
    EXPECT_EQ(figure->GetPosition(), (engine::Vec3{c.x, c.y, c.z})) << c.y;
  }
}

TEST_F(CharacterMovement, FacingMirrorsTheFigureAndKeepsItsStatusBarReadable) {
  TestFigure* figure = MakeFigure("ghost");
  figure->SetPosition(1, 1);
  engine::Object* bar =
      engine::Object::Create(PlainBattleScreens::StatusBarName, figure->Visual()->MovingPivot);
  bar->SetLocalScale({0.5f, 0.5f, 1});
  // The figure stands at x = 1 and looks at x = 0, so its pivot is mirrored. The bar hangs below
  // that pivot and is mirrored too: -1 x -0.5 = 0.5 is positive again.
  figure->LookAt({0, 1, 0});
  EXPECT_EQ(figure->Visual()->MovingPivot->localScale(), (engine::Vec3{-1, 1, 1}));
  EXPECT_EQ(bar->localScale(), (engine::Vec3{-0.5f, 0.5f, 1}));
  EXPECT_GT(bar->lossyScale().x, 0) << "the bar reads the right way round";
  figure->LookAt({1, 5, 0});  // straight above counts as to the right
  EXPECT_EQ(figure->Visual()->MovingPivot->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(bar->localScale(), (engine::Vec3{0.5f, 0.5f, 1}));
}

TEST_F(CharacterMovement, AWalkTargetOnTheSpotIsDroppedAtOnce) {
  TestFigure* figure = MakeFigure("mushroom");
  figure->SetPosition(1, 2);
  // A target equal to the position is cleared inside the call. Otherwise the figure would have a
  // walk of no length to complete.
  figure->SetTargetPos(figure->GetPosition());
  EXPECT_FALSE(figure->HasTargetPos());
  EXPECT_EQ(figure->MoveToPos, Character::NoTargetPos);
  driver.Step(2);
  EXPECT_EQ(figure->FSM->CurrentState()->ToString(), "StateIdle");
}

TEST_F(CharacterMovement, ArrivalIsWithinAnEighthOrPastTheTarget) {
  TestFigure* figure = MakeFigure("mushroom");
  figure->SetPosition(0, 2);
  figure->SetTargetPos({1, 2, 1});
  // The check remembers the distance it last saw, so the order of these calls matters: 1.0, then
  // 0.5, then 0.6. The growth from 0.5 to 0.6 is what counts as having overshot.
  EXPECT_FALSE(figure->HasReachTarget());  // 1.0 away
  figure->SetPosition(0.5f, 2);
  EXPECT_FALSE(figure->HasReachTarget());  // 0.5 away, closer
  figure->SetPosition(1.6f, 2);
  EXPECT_TRUE(figure->HasReachTarget()) << "0.6 away, farther than last time: overshot";
  figure->SetTargetPos({1, 2, 1});
  // At 0.11 the figure is nearer than at any earlier check, so only the limit of 0.125 can make
  // this an arrival.
  figure->SetPosition(0.89f, 2);
  EXPECT_TRUE(figure->HasReachTarget()) << "0.11 away";
}

TEST_F(CharacterMovement, APathEntersOnlyItsLastCell) {
  TestFigure* figure = MakeFigure("woodlog", Element::A, grid.GetCell(4, 10));
  // The steps lead from 4,10 to 3,10, to 2,10 and then to 2,9: Center lowers the layer by one and
  // Right lowers the column by one.
  figure->MoveToPath({D::Center, D::Center, D::Right});
  EXPECT_EQ(At(*figure), "4,10") << "cells in between are walked through";
  EXPECT_EQ(figure->CurrentMovingCell(), grid.GetCell(3, 10));
  // The steps run out when the last one begins, not when it ends. That is why a second wait, for
  // IsIdle, is needed before the position can be compared.
  ASSERT_TRUE(driver.RunUntil([&] { return !figure->HasOngoingMovement(); }, 300));
  EXPECT_EQ(At(*figure), "2,9") << "the last step's cell is entered when it starts";
  ASSERT_TRUE(driver.RunUntil([&] { return figure->IsIdle; }, 300));
  const engine::Vec3 end = grid.GetCell(2, 9)->ToMapPos();
  EXPECT_NEAR(figure->GetPosition().x, end.x, 1e-5f);
  EXPECT_NEAR(figure->GetPosition().y, end.y, 1e-5f);
  EXPECT_FALSE(grid.GetCell(4, 10)->IsOccupied());
}

TEST_F(CharacterMovement, PauseAndSkipHoldTheFigureForATurn) {
  TestFigure* skipper = MakeFigure("acorn", Element::A, grid.GetCell(4, 1));
  skipper->MoveToPath({D::Skip, D::Center});
  EXPECT_FALSE(skipper->HasTargetPos()) << "a path starting with Skip waits this turn";
  EXPECT_TRUE(skipper->HasOngoingMovement());

  TestFigure* pauser = MakeFigure("acorn", Element::A, grid.GetCell(4, 5));
  // The path is 4,5 to 3,5, a pause, then on to 2,5. The pause ends the walk for this turn, and
  // the rest stays stored until the figure is resumed.
  pauser->MoveToPath({D::Center, D::Pause, D::Center});
  ASSERT_TRUE(driver.RunUntil([&] { return pauser->IsIdle; }, 300));
  EXPECT_EQ(At(*pauser), "3,5") << "the pause puts it on the cell it reached";
  EXPECT_TRUE(pauser->HasOngoingMovement());
  // Two calls are needed: the first uses up the pause itself, the second starts the step after it.
  pauser->ResumeMovementPause();
  EXPECT_FALSE(pauser->HasTargetPos()) << "the pause takes this turn";
  pauser->ResumeMovementPause();
  EXPECT_EQ(At(*pauser), "2,5") << "the last step's cell, reserved and entered";
  // Entering the cell also ends its reservation, so nothing is left to report as incoming.
  EXPECT_EQ(pauser->GetIncomingCell(), nullptr);
  EXPECT_TRUE(pauser->HasTargetPos());
  ASSERT_TRUE(driver.RunUntil([&] { return pauser->IsIdle && !pauser->HasTargetPos(); }, 300));

  // A destination taken by another figure keeps the steps for a later turn.
  TestFigure* blocked = MakeFigure("acorn", Element::A, grid.GetCell(4, 8));
  // This figure stands on 3,8, exactly where the stored Center step would lead.
  MakeFigure("mushroom", Element::A, grid.GetCell(3, 8));
  blocked->MoveToPath({D::Pause, D::Center});
  blocked->ResumeMovementPause();
  blocked->ResumeMovementPause();
  EXPECT_TRUE(blocked->HasOngoingMovement());
  EXPECT_FALSE(blocked->HasTargetPos());
}

TEST_F(CharacterMovement, APushOfForceTwoTakesTwoCellsInThreeTenths) {
  TestFigure* figure = MakeFigure("mushroom", Element::A, grid.GetCell(1, 3));
  // Layers count outwards, so a force of 2 carries the figure from layer 1 to layer 3 in the same
  // column.
  Hit(*figure, 5, 2);
  EXPECT_EQ(At(*figure), "3,3") << "the cell is taken at once";
  EXPECT_FALSE(grid.GetCell(1, 3)->IsOccupied());
  EXPECT_TRUE(figure->IsAnimating());
  const engine::Vec3 to = grid.GetCell(3, 3)->ToMapPos();
  // The push takes 0.3 s. The checks at 0.28 s and 0.32 s lie just before and just after its end.
  driver.RunFor(0.28);
  EXPECT_LT(figure->GetPosition().y, to.y - 0.01f) << "still on its way at 0.28 s";
  driver.RunFor(0.04);
  EXPECT_NEAR(figure->GetPosition().y, to.y, 1e-5f);
  EXPECT_NEAR(figure->GetPosition().z, 2 * to.y - 3, 1e-4f) << "drawn at its depth all along";
  EXPECT_FALSE(figure->IsAnimating());
}

TEST_F(CharacterMovement, TheFigureBehindIsPushedOnAndTakesHalfTheDamage) {
  struct Case {
    int damage, half;
  };
  // Half rounded to the even neighbour: 1.5 gives 2, 2.5 gives 2, 3.5 gives 4.
  const Case cases[] = {{3, 2}, {5, 2}, {7, 4}};
  int column = 0;
  for (const Case& c : cases) {
    // Each case gets its own column, 4, 8 and then 12, so figures left over from the case before
    // are not in the way.
    column += 4;
    TestFigure* front = MakeFigure("mushroom", Element::A, grid.GetCell(1, column));
    TestFigure* behind = MakeFigure("acorn", Element::A, grid.GetCell(2, column));
    // A value of -1 cannot come from a hit, so it would show that the figure behind was never
    // struck.
    int behindHit = -1;
    events.DamagedEvent.Add([&, behind](Character*, Character* to, WeaponData* w, int damage) {
      if (to == behind) {
        behindHit = damage;
        EXPECT_EQ(w, nullptr) << "the chain push carries no weapon";
      }
    });
    // Force 2 would carry the front figure to layer 3, but layer 2 is taken. It stops on layer 2,
    // and the one that stood there moves on to layer 3.
    Hit(*front, c.damage, 2);
    EXPECT_EQ(behindHit, c.half) << c.damage;
    EXPECT_EQ(behind->HP(), 50 - c.half);
    EXPECT_EQ(At(*behind), "3," + std::to_string(column)) << "one cell further back";
    EXPECT_EQ(At(*front), "2," + std::to_string(column)) << "onto the first cell behind";
    const engine::Vec3 cell2 = grid.GetCell(2, column)->ToMapPos();
    driver.Step();
    EXPECT_NEAR(front->GetPosition().y, cell2.y, 1e-5f) << "in no time";
    driver.RunFor(0.2);
    EXPECT_NEAR(behind->GetPosition().y, grid.GetCell(3, column)->ToMapPos().y, 1e-5f);
    // The listener refers to behindHit, which ends with this pass, so it has to go before the next
    // case raises the event again.
    events.DamagedEvent.Clear();
  }
}

TEST_F(CharacterMovement, TheOuterRingIsNeverLeftOutwards) {
  TestFigure* figure = MakeFigure("mushroom", Element::A, grid.GetCell(5, 7));
  // Only the drawn position changes; the figure still occupies 5,7. The hit then has something
  // visible to correct even though there is no cell further out.
  figure->SetPosition(0, 3.2f);  // off its cell's centre
  Hit(*figure, 4, 2);
  EXPECT_EQ(At(*figure), "5,7");
  driver.Step();
  const engine::Vec3 centre = grid.GetCell(5, 7)->ToMapPos();
  EXPECT_NEAR(figure->GetPosition().x, centre.x, 1e-5f) << "set onto its cell in no time";
  EXPECT_NEAR(figure->GetPosition().y, centre.y, 1e-5f);
}

TEST_F(CharacterMovement, AChestRecoilsAndComesBackButNotFromTheOuterRing) {
  TestFigure* chest = MakeFigure("chest", Element::None, grid.GetCell(2, 0));
  chest->chest = true;
  const engine::Vec3 start = chest->GetPosition();
  Hit(*chest, 4, 2);
  EXPECT_EQ(At(*chest), "2,0") << "a chest keeps its cell";
  // The recoil lasts 0.3 s, so 0.15 s is its turning point and 0.35 s is past its end.
  driver.RunFor(0.15);
  EXPECT_GT(chest->GetPosition().y, start.y + 0.3f) << "halfway: towards the cell behind";
  driver.RunFor(0.2);
  EXPECT_NEAR(chest->GetPosition().y, start.y, 1e-4f);

  TestFigure* outer = MakeFigure("chest", Element::None, grid.GetCell(5, 0));
  outer->chest = true;
  const engine::Vec3 outerStart = outer->GetPosition();
  // There is no cell behind layer 5 to recoil towards, so no animation starts and the chest stays
  // exactly where it was.
  Hit(*outer, 4, 2);
  EXPECT_FALSE(outer->IsAnimating());
  driver.RunFor(0.1);
  EXPECT_EQ(outer->GetPosition(), outerStart);
}

TEST_F(CharacterMovement, AFigureWalkingAlongTheRingIsPushedBackTheWayItCame) {
  TestFigure* figure = MakeFigure("snake", Element::B, grid.GetCell(2, 5));
  figure->MoveToPath({D::Right, D::Right});
  ASSERT_EQ(figure->CurrentMovingCell(), grid.GetCell(2, 4));
  // The push starts from 2,4, the cell being walked into, and not from the one left behind. One
  // step back along the ring is 2,5, while a push outwards would have ended on layer 3.
  Hit(*figure, 4, 1);
  EXPECT_EQ(At(*figure), "2,5") << "the left neighbour of the cell it walked into, not outwards";
}

TEST_F(CharacterMovement, TheHeroIsNeverPushedNorChangesItsPatternState) {
  hero->SetPosition(0, 0);
  Hit(*hero, 4, 2);
  driver.RunFor(0.4);
  EXPECT_EQ(hero->GetPosition(), (engine::Vec3{0, 0, -3}));
  // Both calls are ignored for the hero, so its state remains GoingForward and no caller has to
  // test for it first.
  hero->SetMovingBackward();
  hero->SetWaitingToAttack();
  EXPECT_EQ(hero->MovePatternState(), MovePatternState::GoingForward);
}

TEST_F(CharacterMovement, TheMovePatternStateAndAttackAttempts) {
  TestFigure* figure = MakeFigure("mushroom", Element::A, grid.GetCell(3, 3));
  int waiting = 0;
  // The comparison adds 1 only when the event names this figure, so waiting by others would not be
  // counted.
  events.WaitingToAttackEvent.Add([&](Character* c) { waiting += c == figure; });
  figure->MoveToPath({D::Center, D::Center});
  figure->SetWaitingToAttack();
  EXPECT_TRUE(figure->IsWaitingToAttack());
  EXPECT_EQ(waiting, 1);
  EXPECT_FALSE(figure->HasOngoingMovement()) << "waiting drops the rest of the walk";

  figure->SetMovingBackward();
  // The repeated call is deliberate: it leaves the state alone and logs exactly one warning, whose
  // text is matched letter by letter below, spelling included.
  figure->SetMovingBackward();
  EXPECT_EQ(figure->MovePatternState(), MovePatternState::GoingBackward);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log->Contains("Monster was already going backard... This shouldn't be called twice"));

  // Three attempts (the figure's maximum), then a hit sends it back out and starts counting anew.
  figure->SetMovingForward();
  // The earlier SetWaitingToAttack has already counted as an attempt. Without the reset, the three
  // calls below would not start from zero.
  figure->ResetAttackAttemptCount();
  for (int i = 0; i < 3; ++i) figure->SetWaitingToAttack();
  EXPECT_TRUE(figure->HasReachedAttackAttemptMax());
  // A force of 0 keeps a push-back out of the picture. The hit itself turns the figure around and
  // clears the count, once the maximum has been reached.
  Hit(*figure, 1, 0);
  EXPECT_EQ(figure->MovePatternState(), MovePatternState::GoingBackward);
  EXPECT_FALSE(figure->HasReachedAttackAttemptMax());

  // The kinds that attack where they stand keep their steps and, at the maximum, go forward.
  TestFigure* spider = MakeFigure("spider", Element::C, grid.GetCell(3, 12));
  spider->MoveToPath({D::Center, D::Center});
  // The same three attempts as for the mushroom, with the opposite outcome: the stored steps
  // survive the waiting, and the hit that follows sends the spider forward instead of back.
  for (int i = 0; i < 3; ++i) spider->SetWaitingToAttack();
  EXPECT_TRUE(spider->HasOngoingMovement());
  Hit(*spider, 1, 0);
  EXPECT_EQ(spider->MovePatternState(), MovePatternState::GoingForward);
}

}  // namespace
