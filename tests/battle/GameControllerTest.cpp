// The battle controller: its creation, the start's steps in their order, the end's writes into
// the profile in theirs, the hand-over to the end panel or the menu, and the abandon.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/GameOverContinueManager.h"
#include "battle/MonsterManager.h"
#include "battle/WeaponShape.h"
#include "engine/storage/StoredSettings.h"
#include "progression/GameStats.h"
#include "progression/HeroData.h"
#include "progression/MuseumProfiles.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerMuseumManager.h"
#include "progression/PlayerStatsManager.h"
#include "progression/RewardWeapon.h"
#include "progression/WorldProfiles.h"
#include "tests/battle/BattleControllerFixture.h"

namespace {

using BattleController = BattleControllerFixture;
// The tests compare the text stored under this key before and after an action: a changed text
// means the profile was saved in between, an equal one that nothing new was written.
constexpr const char* ProfileKey = "profile-v12-00";

TEST_F(BattleController, CreateBuildsOnceAndTheHeroStandsAtTheCentre) {
  GameController* controller = Controller();
  ASSERT_NE(controller, nullptr);
  // The hub's address and the hero's pointer are taken before the second Create, so that equality
  // afterwards shows neither was built anew.
  GameEvents* events = &controller->Events();
  Hero* hero = controller->Hero();
  ASSERT_NE(hero, nullptr);
  controller->Create();  // the home page's second call
  EXPECT_EQ(&controller->Events(), events);
  EXPECT_EQ(controller->Hero(), hero);
  EXPECT_EQ(engine::Object::FindObjectsOfType<Hero>().size(), 1u);
  EXPECT_TRUE(hero->gameObject().CompareTag("Hero"));
  EXPECT_EQ(hero->GetPositionXY(), (engine::Vec2{0, 0}));
  EXPECT_EQ(controller->State().CurrentHero(), hero);
  EXPECT_EQ(controller->MonsterManager(), nullptr) << "only from the start on";
  // Still one after both calls, so the second Create does not set up the text manager again.
  EXPECT_EQ(Texts().ManagerInits, 1);
  EXPECT_EQ(Texts().Events, events);
}

TEST_F(BattleController, AHeroChosenOnTheMenusIsTheOneThatFightsAndTheShapeFollowsIt) {
  GameController* controller = Controller();
  ASSERT_NE(controller, nullptr);
  Hero* first = controller->Hero();
  // The selection is raised with the current hero's own data, and a new figure is expected all the
  // same: the controller does not compare the choice with the hero it already has.
  std::unique_ptr<HeroData> chosen = player->HeroManager().GetCurrentHeroData();
  player->HeroManager().Events().OnHeroSelected(chosen.get());
  Hero* fighting = controller->Hero();
  ASSERT_NE(fighting, nullptr);
  EXPECT_NE(fighting, first) << "a new figure";
  EXPECT_EQ(engine::Object::FindObjectsOfType<Hero>().size(), 1u) << "the previous one went";
  EXPECT_EQ(Hud().Count("UpdateHero"), 1);
  EXPECT_EQ(Hud().Hero, fighting);
  controller->SetLevel(Level());
  controller->StartGame();
  ASSERT_NE(controller->WeaponShape(), nullptr);
  // The shape must hang under the newly chosen figure. A pointer to the first one kept from before
  // the selection would refer to a destroyed object.
  EXPECT_EQ(controller->WeaponShape()->gameObject().parent(), &fighting->gameObject());
  EXPECT_EQ(controller->State().CurrentHero(), fighting);
}

TEST_F(BattleController, StartGameRunsItsStepsInOrder) {
  GameController* controller = Controller();
  ASSERT_NE(controller, nullptr);
  std::unique_ptr<LevelData> level = Level();
  // SetLevel takes the level over, which leaves the unique_ptr empty. The raw pointer is kept to
  // check that the listener and the record get this very object.
  LevelData* levelPtr = level.get();
  controller->SetLevel(std::move(level));
  controller->SetReadyToStart();
  EXPECT_TRUE(controller->IsReadyToStart());

  // Step 10 (the start notification): the steps before it are done, the ones after are not.
  bool heard = false;
  // The order can only be seen from inside StartGame, so the checks sit in a listener that runs
  // midway. What is still null, zero or false here and set once StartGame has returned belongs to
  // the later steps. The heard flag is needed because a listener that is never called would let
  // all these checks pass unseen.
  controller->Events().GameStartedEvent.Add([&](LevelData* started) {
    heard = true;
    EXPECT_EQ(started, levelPtr);
    EXPECT_EQ(Music().Played, std::vector<BattleMusic::GameMusic>{BattleMusic::GameMusic::Battle});
    EXPECT_NE(controller->MonsterManager(), nullptr);
    EXPECT_EQ(Hud().Count("Init"), 1);
    EXPECT_EQ(Hud().Hero, controller->Hero());
    EXPECT_EQ(Hud().Count("UpdateWeapons"), 0) << "the battle has not started yet";
    EXPECT_FALSE(controller->Hero()->GetWeapons().empty()) << "the equipped weapons were given";
    EXPECT_NE(controller->WeaponShape(), nullptr);
    EXPECT_EQ(controller->State().Level(), nullptr) << "the record gets its level after";
    EXPECT_EQ(controller->GameOverManager(), nullptr);
    EXPECT_EQ(controller->FSM().CurrentState(), nullptr);
    EXPECT_FALSE(controller->State().HasGameStarted);
  });
  controller->StartGame();
  EXPECT_TRUE(heard);
  EXPECT_EQ(controller->State().Level(), levelPtr);
  ASSERT_NE(controller->GameOverManager(), nullptr);
  EXPECT_EQ(Popup().Manager(), controller->GameOverManager());
  EXPECT_EQ(controller->FSM().CurrentState(), &GameStateIntro::Instance());
  EXPECT_TRUE(controller->State().HasGameStarted);
  // Analytics heard the start through the registration of step 2.
  EXPECT_EQ(analytics->names(), (std::vector<std::string>{"LevelStarted"}));
}

TEST_F(BattleController, TheMuseumCountsOnlyABattleStartedWithAKey) {
  for (bool withKey : {false, true}) {
    SCOPED_TRACE(withKey);
    // A reference into the player's museum, so the count read after the kill is the live one. The
    // player outlives the scene load, which is why each pass compares with a count taken at its
    // own start.
    MuseumMonsterProfile& card = player->MuseumManager().GetMonsterProfile("w00", "mushroom");
    const int before = card.MonsterCollectedCount;
    GameController& controller = Start(Level(), withKey);
    controller.Events().OnMonsterKilled("mushroom", "");
    EXPECT_EQ(card.MonsterCollectedCount - before, withKey ? 1 : 0);
    // The next battle comes with the next load of the scene.
    engine.LoadSceneNow("Game");
  }
}

TEST_F(BattleController, ALossMarksTheWorldBeforeTheMergeTheEndNotificationAndTheSave) {
  GameController& controller = Start(Level());
  // This kill gives the merge something to show: the profile's count for the mushroom has to be 1
  // by the time the end is announced.
  controller.Events().OnMonsterKilled("mushroom", "weapon01");
  controller.Hero()->Kill();
  ASSERT_TRUE(controller.IsHeroDead());
  // Taken after the kill and the hero's death, so that a write made by either of them could not be
  // mistaken for the save of the end.
  const std::string savedBefore = engine::Settings().GetString(ProfileKey);
  const WorldProfile& world = player->LevelManager().GetWorldProfile("w00");
  ASSERT_FALSE(world.LastGameLost);

  bool heard = false;
  // The listener splits OnEndGame in two. The mark and the merged count are already in the profile
  // here while the stored text is still the old one, and the text differs once OnEndGame returns,
  // so the save falls between the notification and the return.
  controller.Events().GameEndedEvent.Add([&](GameStats*, GameState* state, LevelData*) {
    heard = true;
    EXPECT_TRUE(world.LastGameLost) << "the loss is marked first";
    EXPECT_EQ(player->StatsManager().GetMonsterKillCount("mushroom"), 1) << "then merged";
    EXPECT_EQ(engine::Settings().GetString(ProfileKey), savedBefore) << "and saved after";
    EXPECT_FALSE(state->HasGameStarted);
    EXPECT_TRUE(state->HasGameEnded);
  });
  controller.OnEndGame();
  EXPECT_TRUE(heard);
  EXPECT_NE(engine::Settings().GetString(ProfileKey), savedBefore);
  EXPECT_EQ(Music().Played.size(), 1u) << "the lost music is the state End's, not the end's";
}

TEST_F(BattleController, WithoutCardsTheEndReturnsToTheMenuWithCardsTheEndPanelShowsThem) {
  for (bool withCard : {false, true}) {
    SCOPED_TRACE(withCard);
    GameController& controller = Start(Level());
    // A weapon reward counts as a card, and this one card is the only difference between the two
    // passes.
    if (withCard) controller.State().Redeem(std::make_unique<RewardWeapon>("weapon01", 2, 1));
    // Both counters run on over the passes, so only their growth within a pass is compared.
    const int loads = gameSceneLoads;
    const int shows = EndPanel().ShowCalls;
    bool quit = false;
    controller.Events().GameQuitEvent.Add([&] { quit = true; });
    controller.OnEndGame();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(Hud().GamePanelHidden);
    // A frame is run before counting, so that a load or a panel that waits for the next step is
    // counted too.
    driver.Step();
    EXPECT_EQ(gameSceneLoads - loads, withCard ? 0 : 1);
    EXPECT_EQ(EndPanel().ShowCalls - shows, withCard ? 1 : 0);
    if (withCard) {
      ASSERT_EQ(EndPanel().Cards.size(), 1u);
      EXPECT_EQ(EndPanel().Cards[0]->RewardType(), RewardType::weapon);
      // In the pass without a card the end itself loaded the scene. With a card it did not, so the
      // test does it.
      engine.LoadSceneNow("Game");
    }
  }
}

TEST_F(BattleController, AbandoningMergesTheStatisticsWithoutSavingOrEnding) {
  GameController& controller = Start(Level());
  controller.Events().OnMonsterKilled("mushroom", "weapon01");
  const std::string savedBefore = engine::Settings().GetString(ProfileKey);
  bool ended = false;
  controller.Events().GameEndedEvent.Add([&](GameStats*, GameState*, LevelData*) { ended = true; });
  // The abandon is raised on the hub with the battle's own statistics. The kill reaches the
  // player's statistics in memory, while the stored text stays as it was and no end is announced.
  controller.Events().OnGameAbandoned(&controller.Stats(), &controller.State());
  EXPECT_EQ(player->StatsManager().GetMonsterKillCount("mushroom"), 1);
  EXPECT_EQ(engine::Settings().GetString(ProfileKey), savedBefore);
  EXPECT_FALSE(ended);
}

TEST_F(BattleController, AfterTheSceneGoesItsHubsHaveNoListenersLeftOnThePlayer) {
  GameController& controller = Start(Level(), true);
  (void)controller;
  engine.LoadSceneNow("Game");
  // A new battle on the new controller counts its own kills once.
  MuseumMonsterProfile& card = player->MuseumManager().GetMonsterProfile("w00", "mushroom");
  // The count is taken after the reload, so the single kill below must add exactly 1. If it were
  // counted a second time, the difference would be 2.
  const int before = card.MonsterCollectedCount;
  GameController& next = Start(Level(), true);
  next.Events().OnMonsterKilled("mushroom", "");
  EXPECT_EQ(card.MonsterCollectedCount - before, 1);
  // The level manager's hub heard no old battle either: one start counted per battle.
  EXPECT_EQ(analytics->names().back(), "LevelStarted");
}

}  // namespace
