// The game state machine over a real battle: the first round's rotation without a tap, later
// rounds waiting for the weapon selector, the timed states, the attack that clears the board and
// the final state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/LootDrop.h"
#include "battle/LootDropManager.h"
#include "battle/Monster.h"
#include "battle/WeaponShape.h"
#include "progression/GameEvents.h"
#include "progression/RewardLife.h"
#include "tests/battle/BattleControllerFixture.h"

namespace {

using GameStateMachineTest = BattleControllerFixture;

TEST_F(GameStateMachineTest, TheFirstIdleRotatesByItselfAndLaterIdlesWaitForASelection) {
  GameController& controller = Start(Level());
  // Nothing but frames is sent up to here, so reaching the rotation shows that the first idle
  // state moves on without the player.
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  EXPECT_EQ(controller.State().TotalRoundCount, 1);
  EXPECT_EQ(Hud().Count("OnScreenTapWhileWeaponRotating"), 0);
  // A tap while rotating only plays the hint.
  controller.OnTouch();
  EXPECT_EQ(Hud().Count("OnScreenTapWhileWeaponRotating"), 1);
  EXPECT_EQ(controller.FSM().CurrentState(), &GameStateRotating::Instance());

  // The state is checked with no frame in between: the machine changes state while it handles the
  // message, not on the next update.
  Send(controller, WeaponConfirmed());
  EXPECT_EQ(controller.FSM().CurrentState(), &GameStateWeaponAnimation::Instance());
  ASSERT_TRUE(RunUntilState(controller, GameStateIdle::Instance()));
  EXPECT_EQ(controller.State().TotalRoundCount, 2);
  // Thirty frames with no message. In the first round the same idle state had moved on within such
  // frames.
  driver.Step(30);
  EXPECT_EQ(controller.FSM().CurrentState(), &GameStateIdle::Instance()) << "it waits";
  EXPECT_TRUE(Hud().WeaponsShown);
  // A confirmation without a selection first is ignored; a tap plays the hint.
  Send(controller, WeaponConfirmed());
  controller.OnTouch();
  EXPECT_EQ(controller.FSM().CurrentState(), &GameStateIdle::Instance());
  // One hint from the tap while rotating and one from the tap just now. The ignored confirmation
  // adds none.
  EXPECT_EQ(Hud().Count("OnScreenTapWhileWeaponRotating"), 2);
  Send(controller, WeaponSelected(false));
  EXPECT_EQ(controller.FSM().CurrentState(), &GameStateRotating::Instance());
}

TEST_F(GameStateMachineTest, TheWeaponAnimationLastsFourTenthsAndLeadsThroughTheEmptySteps) {
  // Set before the battle starts, so that time can be counted in frames: 0.4 s at 0.01 s a frame
  // is 40.
  driver.SetDelta(0.01);
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  Send(controller, WeaponConfirmed());
  int frames = 0;
  // The limit keeps a state that never ends from hanging the test. It would stop at 100 and fail
  // the upper bound below.
  while (controller.FSM().CurrentState() == &GameStateWeaponAnimation::Instance() && frames < 100) {
    driver.Step();
    ++frames;
  }
  // 0.4 s of 0.01 s frames, give or take the rounding of the sum.
  EXPECT_GE(frames, 40);
  EXPECT_LE(frames, 41);
  // Nothing touched, no bomb: CollectLoot and HandleMapObjects pass on in the same frame.
  EXPECT_EQ(controller.FSM().CurrentState(), &GameStateHeroAttacking::Instance());
}

TEST_F(GameStateMachineTest, APotionUnderTheStoppedShapeIsCollectedInHalfASecond) {
  driver.SetDelta(0.01);
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  LootDropManager& drops = *controller.LootDropManager();
  drops.DropReward(std::make_unique<RewardLife>(5, 1), LootDropManager::DefaultSpriteMax,
                   {0, 1, 0});
  ASSERT_EQ(drops.LootDrops().size(), 1u);
  // The manager goes on owning the drop, and the test only looks at it through this pointer.
  LootDrop* potion = drops.LootDrops()[0].get();
  driver.Step(100);  // landed
  // The confirmation has to come before the collider's position is read, because a shape that is
  // still rotating would have moved away from that point by the time the loot is collected.
  Send(controller, WeaponConfirmed());
  // Right under the stopped shape's first collider.
  const engine::Vec3 under = controller.WeaponShape()->GetCollidersCenter().front();
  engine::Object& pivot = *potion->gameObject().parent();
  // Moving the pivot carries the potion along, and the line after it then puts the potion itself
  // on the point, which removes its offset from the pivot. Both keep their own z, so only the
  // place on the board changes.
  pivot.SetPosition({under.x, under.y, pivot.position().z});
  potion->gameObject().SetPosition({under.x, under.y, potion->gameObject().position().z});
  ASSERT_TRUE(RunUntilState(controller, GameStateCollectLoot::Instance(), 100));
  EXPECT_TRUE(potion->IsAnimating()) << "collected on entering";
  int frames = 0;
  while (controller.FSM().CurrentState() == &GameStateCollectLoot::Instance() && frames < 100) {
    driver.Step();
    ++frames;
  }
  // Half a second at 0.01 s a frame is 50 frames, with one more allowed for the rounding of the
  // sum.
  EXPECT_GE(frames, 50);
  EXPECT_LE(frames, 51);
  EXPECT_EQ(controller.FSM().CurrentState(), &GameStateHeroAttacking::Instance());
}

TEST_F(GameStateMachineTest, AnAttackThatLeavesNoMonsterSkipsTheMonstersTurn) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  ASSERT_GT(controller.GetAliveMonsterCount(), 0);
  // The monsters die before the attack, so none is left afterwards whatever the weapon hits. The
  // check above makes sure there were some, as an empty board would prove nothing.
  for (Monster* monster : controller.MonsterManager()->GetMonsters()) monster->Kill();
  int roundEnds = 0;
  controller.Events().RoundEndedEvent.Add([&] { ++roundEnds; });
  Send(controller, WeaponConfirmed());
  std::vector<const IGameState*> seen;
  // The state is noted after each frame up to the end of this round. The loop stops there because
  // the next round may bring monsters of its own, and the limit of 300 frames ends it if the round
  // never does.
  for (int frame = 0; frame < 300 && roundEnds == 0; ++frame) {
    driver.Step();
    seen.push_back(controller.FSM().CurrentState());
  }
  EXPECT_EQ(roundEnds, 1);
  for (const IGameState* state : seen) {
    EXPECT_NE(state, &GameStateMonsterAttacking::Instance());
    EXPECT_NE(state, &GameStateMonsterMoving::Instance());
  }
}

TEST_F(GameStateMachineTest, EndedIsFinalButForAMoveToIntro) {
  GameController& controller = Start(Level());
  GameStateMachine& fsm = controller.FSM();
  fsm.GoToState(controller, GameStateEnded::Instance());
  ASSERT_EQ(fsm.CurrentState(), &GameStateEnded::Instance());
  for (IGameState* next :
       std::vector<IGameState*>{&GameStateStartRound::Instance(), &GameStateIdle::Instance(),
                                &GameStateOutro::Instance()}) {
    fsm.GoToState(controller, *next);
    EXPECT_EQ(fsm.CurrentState(), &GameStateEnded::Instance()) << next->Name();
  }
  // A move to the current state is ignored too: the end ran once.
  EXPECT_TRUE(controller.State().HasGameEnded);
  // The one way out of the final state, taken from the same machine that has just refused the
  // three others.
  fsm.GoToState(controller, GameStateIntro::Instance());
  EXPECT_EQ(fsm.CurrentState(), &GameStateIntro::Instance());
}

TEST_F(GameStateMachineTest, NoMessageReachesAMachineThatHasNotStarted) {
  GameController* controller = Controller();
  ASSERT_NE(controller, nullptr);
  // The controller exists but StartGame has not run, so there is no current state to take a
  // message. Both are dropped, and neither starts the machine nor plays the hint.
  Send(*controller, WeaponSelected(true));
  Send(*controller, UserTapMessage());
  EXPECT_EQ(controller->FSM().CurrentState(), nullptr);
  EXPECT_EQ(Hud().Count("OnScreenTapWhileWeaponRotating"), 0);
}

}  // namespace
