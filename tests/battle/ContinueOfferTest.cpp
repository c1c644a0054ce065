// The continue offer after the hero's death, its popup, and the intro and end flows' timings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameOverContinueManager.h"
#include "battle/Monster.h"
#include "engine/core/Time.h"
#include "progression/GameEvents.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "tests/battle/BattleControllerFixture.h"

namespace {

using ContinueOffer = BattleControllerFixture;

TEST(ContinueHeal, AQuarterOfTheMaximumRoundedHalfToEven) {
  // Halves go to the even neighbour: 10 gives 2.5 and heals 2, while 14 gives 3.5 and heals 4.
  // Cutting off the fraction would fail on 14 and 6, and rounding halves up would fail on 10 and
  // 18.
  struct Case {
    int hpMax;
    int heal;
  };
  // clang-format off
  const Case cases[] = {
      {10, 2},   // 2.5
      {14, 4},   // 3.5
      {6, 2},    // 1.5
      {7, 2},    // 1.75
      {18, 4},   // 4.5
      {0, 0},
      {400, 100},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(GameOverContinueManager::HealAmount(c.hpMax), c.heal) << c.hpMax;
}

// Messages the machine would hear.
struct HeardMessages {
  int accepted = 0;
  int declined = 0;
  void Hear(GameEvents& events) {
    // The handler keeps a pointer to this object, so it has to stay where it is for as long as the
    // controller may still send messages.
    events.GameStateMessageEvent.Add([this](const GameStateMessage& m) {
      if (m.kind() == GameStateMessage::Kind::GameOverContinueAccepted) ++accepted;
      if (m.kind() == GameStateMessage::Kind::GameOverContinueDeclined) ++declined;
    });
  }
};

TEST_F(ContinueOffer, PricesGrowWithinABattleAndStartAgainInTheNext) {
  PlayerLootManager& loot = player->LootManager();
  // Enough for both battles: one costs 10 + 20 + 30 = 60, two cost 120.
  loot.Add("lootRuby", 100, CurrencyReason::shop);  // 200 held
  for (int battle = 0; battle < 2; ++battle) {
    SCOPED_TRACE(battle);
    GameController& controller = Start(Level());
    GameOverContinueManager& offer = *controller.GameOverManager();
    std::vector<int> prices;
    for (int i = 0; i < 3; ++i) {
      // The price has to be read before accepting, since each accepted offer raises the next one.
      prices.push_back(offer.GetContinuePrice().Amount);
      const int before = loot.GetLoot("lootRuby").Amount();
      offer.StartOffer();
      offer.AcceptOffer();
      EXPECT_EQ(before - loot.GetLoot("lootRuby").Amount(), prices.back());
      EXPECT_FALSE(offer.IsOfferOpen());
    }
    EXPECT_EQ(prices, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(offer.GetContinuePrice().LootId, "lootRuby");
    // Loading the scene ends the battle. The next pass starts a new controller whose prices begin
    // at 10 again, while the player's rubies carry over.
    engine.LoadSceneNow("Game");
  }
}

TEST_F(ContinueOffer, ABoughtContinueHealsAQuarterAndTellsTheMachineOnce) {
  GameController& controller = Start(Level());
  HeardMessages heard;
  heard.Hear(controller.Events());
  int acceptedEvents = 0;
  GameOverContinueManager& offer = *controller.GameOverManager();
  offer.OfferAcceptedEvent.Add([&] { ++acceptedEvents; });
  Hero& hero = *controller.Hero();
  // With a single HP left there is room for the whole quarter, so the maximum does not cut the
  // heal short.
  hero.SetHP(1);
  const int hpMax = hero.HPMax();
  offer.StartOffer();
  offer.AcceptOffer();
  EXPECT_EQ(hero.HP(), 1 + GameOverContinueManager::HealAmount(hpMax));
  EXPECT_EQ(heard.accepted, 1);
  EXPECT_EQ(acceptedEvents, 1);
  offer.AcceptOffer();  // a late press: no offer open
  EXPECT_EQ(heard.accepted, 1);
  EXPECT_EQ(offer.ContinueCount(), 1);
}

TEST_F(ContinueOffer, WithoutEnoughRubiesNothingIsBoughtAndTheTimerGoesOn) {
  GameController& controller = Start(Level());
  PlayerLootManager& loot = player->LootManager();
  ASSERT_TRUE(
      loot.TryExpense("lootRuby", loot.GetLoot("lootRuby").Amount() - 5, CurrencyReason::shop));
  GameOverContinueManager& offer = *controller.GameOverManager();
  offer.StartOffer();
  // Seconds are turned into frames by dividing by the frame length. Nine seconds stay short of the
  // ten after which the offer would decline itself.
  driver.Step(static_cast<int>(9.0 / Step));
  offer.AcceptOffer();
  EXPECT_EQ(loot.GetLoot("lootRuby").Amount(), 5);
  // A failed purchase takes no rubies and leaves the offer open, so the player can still try again
  // before the time is up.
  EXPECT_TRUE(offer.IsOfferOpen());
  EXPECT_EQ(offer.ContinueCount(), 0);
  // At 9 s a purchase still goes through once the rubies are there.
  loot.Add("lootRuby", 5, CurrencyReason::shop);
  // The player now holds 5 + 5 = 10 rubies, exactly the first price, so an equal amount is enough.
  // The failed attempt did not raise the price.
  offer.AcceptOffer();
  EXPECT_EQ(offer.ContinueCount(), 1);
}

TEST_F(ContinueOffer, TenSecondsWithoutAChoiceDeclineExactlyOnce) {
  GameController& controller = Start(Level());
  HeardMessages heard;
  heard.Hear(controller.Events());
  int declinedEvents = 0;
  GameOverContinueManager& offer = *controller.GameOverManager();
  offer.OfferDeclinedEvent.Add([&] { ++declinedEvents; });
  offer.StartOffer();
  // The second call warns and changes nothing: the one decline still comes ten seconds after the
  // first call.
  offer.StartOffer();
  EXPECT_TRUE(log->Contains("GameOverContinueManager can't start the timer twice!!"));
  driver.Step(static_cast<int>(9.9 / Step));
  EXPECT_EQ(declinedEvents, 0);
  // This brings the time to just over 10.1 s. The extra frame makes up for the cast, which rounds
  // the number of frames down.
  driver.Step(static_cast<int>(0.2 / Step) + 1);
  EXPECT_EQ(declinedEvents, 1);
  EXPECT_EQ(heard.declined, 1);
  EXPECT_FALSE(offer.IsOfferOpen());
  // Longer than another whole countdown, so a second timer left running would have declined by
  // now. The late decline that follows must be ignored too.
  driver.Step(static_cast<int>(12.0 / Step));
  offer.DeclineOffer();
  EXPECT_EQ(declinedEvents, 1);
  EXPECT_EQ(heard.declined, 1);
}

// The hero dies in the state EndRound: the machine goes End, HeroDead.
void KillHeroAndEndRound(GameController& controller) {
  // The hero must be dead before the state is entered, because the end of the round is where the
  // machine takes the path for a dead hero.
  controller.Hero()->Kill();
  controller.FSM().GoToState(controller, GameStateEndRound::Instance());
}

TEST_F(ContinueOffer, TheDeadHerosPopupShowsAThirdOfASecondLaterAndItsChoiceMovesOn) {
  // Frames of 0.01 s are fine enough to bracket the third of a second: after 33 frames, 0.33 s,
  // the popup is still hidden, and after 36 it is shown.
  driver.SetDelta(0.01);
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  KillHeroAndEndRound(controller);
  driver.Step();
  ASSERT_EQ(controller.FSM().CurrentState(), &GameStateHeroDead::Instance());
  EXPECT_EQ(Music().Played.back(), BattleMusic::GameMusic::BattleLost);
  driver.Step(33);
  EXPECT_FALSE(Popup().IsShown());
  driver.Step(3);
  ASSERT_TRUE(Popup().IsShown());
  EXPECT_TRUE(controller.GameOverManager()->IsOfferOpen());
  // A bought continue: the monsters go back a layer and the round ends a second time.
  int roundEnds = 0;
  // Added after the round has already ended once, so the single end counted below is the second
  // one.
  controller.Events().RoundEndedEvent.Add([&] { ++roundEnds; });
  Popup().Buy();
  EXPECT_FALSE(Popup().IsShown());
  // No frame runs after the purchase: the popup closes, the hero revives and the state changes
  // inside the call.
  EXPECT_EQ(controller.FSM().CurrentState(), &GameStateEndRound::Instance());
  EXPECT_EQ(roundEnds, 1);
  EXPECT_FALSE(controller.IsHeroDead());
}

TEST_F(ContinueOffer, ASceneLoadBeforeThePopupCancelsIt) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  KillHeroAndEndRound(controller);
  driver.Step();
  ASSERT_EQ(controller.FSM().CurrentState(), &GameStateHeroDead::Instance());
  // The machine is already in HeroDead with the popup pending, so the load has to cancel a wait
  // that has begun.
  engine.LoadSceneNow("Game");
  driver.Step(30);
  EXPECT_EQ(Popup().ShowCalls(), 0);
}

TEST_F(ContinueOffer, AfterAHundredContinuesTheNextDeathEndsTheBattle) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  // With prices rising by 10 each time, a hundred continues cost 10 + 20 + ... + 1000 = 50500,
  // which this amount covers.
  player->LootManager().Add("lootRuby", 60000, CurrencyReason::shop);
  GameOverContinueManager& offer = *controller.GameOverManager();
  for (int i = 0; i < GameOverContinueManager::MaxContinues; ++i) {
    offer.StartOffer();
    offer.AcceptOffer();
  }
  ASSERT_EQ(offer.ContinueCount(), 100);
  EXPECT_FALSE(offer.CanOfferContinue());
  KillHeroAndEndRound(controller);
  driver.Step();
  // The machine skips HeroDead altogether, so no popup is ever scheduled.
  EXPECT_EQ(controller.FSM().CurrentState(), &GameStateOutro::Instance());
  driver.Step(30);
  EXPECT_EQ(Popup().ShowCalls(), 0);
}

// --- The intro and end flows ---------------------------------------------------------------------

using BattleFlows = BattleControllerFixture;

TEST_F(BattleFlows, TheIntroFinishesInTheFirstFrameThePanelIsOverAfterAQuarterSecond) {
  driver.SetDelta(0.01);
  // Holds the intro's animation open until the test ends it by hand, which separates the flow's
  // own delay from the length of the animation.
  Intro().HoldAnim = true;
  const float start = engine::Time::time();
  GameController& controller = Start(Level(), true);
  ASSERT_TRUE(driver.RunUntil([&] { return Intro().StartAnimCalls == 1; }, 100));
  // The panel must not start earlier than a quarter second; the small allowance is for float
  // rounding in the clock.
  EXPECT_GE(engine::Time::time() - start, 0.25f - 1e-4f);
  EXPECT_TRUE(Intro().CanUnlockChest) << "the key's chest";
  // Half a second more must not finish the flow, because it waits for the animation and not for a
  // fixed time.
  driver.Step(50);
  EXPECT_FALSE(controller.IsIntroGameFlowFinished());
  Intro().isAnimOver = true;
  driver.Step();
  EXPECT_TRUE(controller.IsIntroGameFlowFinished());
}

// One way for a battle to end: whether the hero is dead, the text to expect, and the seconds from
// the start of the end flow until it reports being finished.
struct OutroCase {
  bool heroDead;
  const char* text;
  float ends;
};

class OutroTiming : public BattleControllerFixture,
                    public ::testing::WithParamInterface<OutroCase> {};

TEST_P(OutroTiming, TheTextShowsAtThreeQuartersAndHolds) {
  const OutroCase c = GetParam();
  driver.SetDelta(0.01);
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  // The flow chooses its text and length by the hero being dead, so the kill has to come before it
  // starts.
  if (c.heroDead) controller.Hero()->Kill();
  // Texts recorded earlier in the battle are dropped, so the count of one below covers the end
  // flow alone.
  Texts().Texts.clear();
  const float start = engine::Time::time();
  controller.StartEndGameFlow();
  ASSERT_TRUE(driver.RunUntil([&] { return controller.IsEndGameFlowFinished(); }, 1000));
  const float ended = engine::Time::time() - start;
  // The tolerance is about one and a half frames of 0.01 s, as the flow can notice its end only on
  // a frame boundary.
  EXPECT_NEAR(ended, c.ends, 0.0151f);
  ASSERT_EQ(Texts().Texts.size(), 1u);
  EXPECT_EQ(Texts().Texts[0].text, c.text);
  // Both endings show the text at the same moment and differ in how long it stays: 2.75 - 0.75 = 2
  // s after a defeat, 2.4 - 0.75 = 1.65 s after a win.
  EXPECT_NEAR(Texts().Texts[0].time - start, 0.75f, 0.0151f);
  EXPECT_EQ(Texts().Texts[0].position, (engine::Vec3{0, 3, -8}));
  EXPECT_EQ(Texts().Texts[0].colour, engine::Color::white());
}

INSTANTIATE_TEST_SUITE_P(BattleFlows, OutroTiming,
                         ::testing::Values(OutroCase{true, "GAME OVER", 2.75f},
                                           OutroCase{false, "LEVEL\nCOMPLETED!", 2.4f}));

}  // namespace
