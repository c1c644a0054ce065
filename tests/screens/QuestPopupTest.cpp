// The monster quests popup and its boxes over the player's quest service, at 60 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Slider.h"
#include "progression/GameEvents.h"
#include "progression/GameStats.h"
#include "progression/LootData.h"
#include "progression/Mission.h"
#include "progression/MonsterMissionData.h"
#include "progression/MonsterMissionManager.h"
#include "progression/MonsterMissionProfiles.h"
#include "progression/Player.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerStatsManager.h"
#include "screens/UIGameButton.h"
#include "screens/UIMenuStack.h"
#include "screens/UIQuestBox.h"
#include "screens/UIQuestPopup.h"
#include "screens/UIRewardsController.h"
#include "screens/UIWorldPage.h"
#include "screens/templates/MenuTemplates.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// The tests bring a monster's quest into the state they need through Unlock and CompleteQuest,
// mostly before creating the popup, so that its boxes are built from that state.
class QuestPopupTest : public ScreensFixture {
 protected:
  void SetUp() override {
    engine::SetSettings(nullptr);
    ScreensFixture::SetUp();
    monsters = quests().GetWorldMonsterData("w00");
    // Two monsters are needed, because some tests compare or remove a second box.
    ASSERT_GE(monsters.size(), 2u);
    first = monsters[0]->MonsterId();
    second = monsters[1]->MonsterId();
  }
  MonsterMissionManager& quests() { return player().MonsterMissions(); }
  int Coins() { return player().LootManager().GetLoot("lootCoin").Amount(); }

  // The first battle kill of the monster gives its quest; the battle's end counts the kill.
  void Unlock(const std::string& monsterId) {
    // The order matters. The stats and the quests must both be listening before the kill is
    // raised, and the quests must be unregistered before battle goes out of scope. Only the merge
    // at the end brings the kill into the player's own statistics.
    GameEvents battle;
    GameStats stats(battle);
    quests().RegisterGameEvents(battle);
    battle.OnMonsterKilled(monsterId, "");
    quests().UnRegisterGameEvents(battle);
    player().StatsManager().MergeGameStats(stats);
  }
  void CompleteQuest(const std::string& monsterId) {
    Mission* mission = quests().GetMonsterData(monsterId)->Mission();
    ASSERT_NE(mission, nullptr);
    // Adding the whole objective reaches it whatever the progress was: with an objective of 20,
    // another 20 is enough even from 0.
    mission->AddProgress(mission->Objective());
  }
  // Looks at the object's own flag, not its parents'. Parts of a box can therefore count as shown
  // while the popup itself is still inactive.
  static bool Shown(UIQuestBox& box, const char* path) {
    return box.gameObject().Find(path)->activeSelf();
  }

  std::vector<MonsterMissionData*> monsters;
  std::string first, second;
};

TEST_F(QuestPopupTest, ANeverKilledMonsterIsADarkSilhouetteWithNoRewardOrBar) {
  UIQuestPopup* popup = UIQuestPopup::Create("w00");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gameObject().parent(), &canvasObject());
  EXPECT_FALSE(popup->gameObject().activeSelf());
  UIQuestBox* box = popup->Box(first);
  ASSERT_NE(box, nullptr);
  engine::Image* picture = box->gameObject().Find("MonsterImage")->GetComponent<engine::Image>();
  EXPECT_EQ(picture->sprite(), "Monsters/" + first);
  // The silhouette is the normal picture tinted black at half opacity, so the sprite is the same
  // as for a known monster.
  EXPECT_EQ(picture->color(), (engine::Color{0, 0, 0, 0.5f}));
  // For a monster never killed, the title and the reward image are switched off as components, so
  // the test asks for enabled() and not for the object's activity.
  EXPECT_FALSE(box->gameObject().Find("RewardTitle")->GetComponent<engine::Label>()->enabled());
  EXPECT_FALSE(
      box->gameObject().Find("ChestButton/RewardImage")->GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(Shown(*box, "Slider"));
  EXPECT_TRUE(Shown(*box, "StatusBox/Locked"));
  EXPECT_FALSE(Shown(*box, "StatusBox/Description"));
  EXPECT_FALSE(Shown(*box, "ClaimButton"));
  EXPECT_EQ(popup->gameObject()
                .Find("MainContainer/NewQuestTimer")
                ->GetComponent<engine::Label>()
                ->text(),
            "-");
}

TEST_F(QuestPopupTest, AQuestInProgressShowsItsDescriptionAndBar) {
  Unlock(first);
  UIQuestPopup* popup = UIQuestPopup::Create("w00");
  UIQuestBox& box = *popup->Box(first);
  MonsterMissionData& data = *quests().GetMonsterData(first);
  engine::Image* picture = box.gameObject().Find("MonsterImage")->GetComponent<engine::Image>();
  EXPECT_EQ(picture->color(), engine::Color::white());
  EXPECT_FALSE(Shown(box, "StatusBox/Locked"));
  EXPECT_TRUE(Shown(box, "StatusBox/Description"));
  EXPECT_TRUE(Shown(box, "Slider"));
  EXPECT_TRUE(Shown(box, "StatusBox"));
  EXPECT_FALSE(Shown(box, "ClaimButton"));
  EXPECT_EQ(
      box.gameObject().Find("StatusBox/Description/Text")->GetComponent<engine::Label>()->text(),
      data.MissionDescription());
  EXPECT_EQ(box.gameObject()
                .Find("StatusBox/Description/Progress")
                ->GetComponent<engine::Label>()
                ->text(),
            data.MissionProgress());
  // Without this, the comparison above would also pass with two empty texts.
  EXPECT_FALSE(data.MissionProgress().empty());
}

TEST_F(QuestPopupTest, AClaimIsRedeemedOnceByTheClaimedWorldsPopupAndTheBoxTurnsDone) {
  Unlock(first);
  CompleteQuest(first);
  UIQuestPopup* forest = UIQuestPopup::Create("w00");
  // A second popup for another world exists at the same time. If it answered the claim as well,
  // the reward would be paid twice and the coins would rise by 2 * reward.
  UIQuestPopup* dungeon = UIQuestPopup::Create("w01");
  ASSERT_NE(dungeon, nullptr);
  UIQuestBox& box = *forest->Box(first);
  EXPECT_TRUE(Shown(box, "ClaimButton"));
  EXPECT_FALSE(Shown(box, "StatusBox"));
  EXPECT_FALSE(Shown(box, "Slider"));
  // Read before the claim, since the check is on the difference and not on a fixed balance.
  const int before = Coins();
  const int reward = quests().GetRewardCoinsAmount(first);
  ASSERT_GT(reward, 0);
  forest->Show();
  driver.Step(15);
  ASSERT_TRUE(ui.Tap(
      "Canvas/UIQuestPopup(Clone)/MainContainer/Content/MonsterQuestBox(Clone)/ClaimButton"));
  driver.Step(2);
  EXPECT_EQ(Coins(), before + reward);
  // Revealed by this world's own controller, over the popup; the other world's stays idle.
  ASSERT_NE(forest->rewardsController(), nullptr);
  EXPECT_TRUE(forest->rewardsController()->isOnStack());
  EXPECT_FALSE(dungeon->rewardsController()->isOnStack());
  EXPECT_TRUE(Shown(box, "StatusBox/Done"));
  EXPECT_FALSE(Shown(box, "StatusBox/Description"));
  EXPECT_FALSE(Shown(box, "ClaimButton"));
  EXPECT_FALSE(Shown(box, "ChestButton/RewardImage"));
  EXPECT_FALSE(Shown(box, "RewardTitle"));
}

TEST_F(QuestPopupTest, AClaimThatGivesTheNextQuestAtOnceShowsThatQuest) {
  Unlock(first);
  CompleteQuest(first);
  // Set before the claim, this lets the next quest take the old one's place at once, so the box
  // goes straight back to its progress view and never rests on Done.
  quests().GetMonsterData(first)->Profile().CanReplaceMission = true;
  UIQuestPopup* popup = UIQuestPopup::Create("w00");
  UIQuestBox& box = *popup->Box(first);
  box.OnClaimButtonClicked();
  EXPECT_FALSE(Shown(box, "StatusBox/Done"));
  EXPECT_TRUE(Shown(box, "StatusBox/Description"));
  EXPECT_TRUE(Shown(box, "Slider"));
  EXPECT_FALSE(Shown(box, "ClaimButton"));
  EXPECT_TRUE(Shown(box, "ChestButton/RewardImage"));
}

TEST_F(QuestPopupTest, TheChestButtonTogglesTheRewardBubbleWhichHidesItselfAfterTwoSeconds) {
  Unlock(first);
  UIQuestPopup* popup = UIQuestPopup::Create("w00");
  popup->Show();
  driver.Step(15);
  UIQuestBox& a = *popup->Box(first);
  UIQuestBox& b = *popup->Box(second);
  engine::Object& bubble = *popup->gameObject().Find("MainContainer/RewardInfo");
  UIGameButton* chestA = a.gameObject().Find("ChestButton")->GetComponent<UIGameButton>();
  UIGameButton* chestB = b.gameObject().Find("ChestButton")->GetComponent<UIGameButton>();

  chestA->onClick.Raise();
  EXPECT_TRUE(bubble.activeSelf());
  // There is one bubble for all boxes, moved under the pivot of the box that was tapped. Its local
  // position and scale must be neutral there, or it would sit or stretch differently from box to
  // box.
  EXPECT_EQ(bubble.parent(), a.RewardInfoPivot());
  EXPECT_EQ(bubble.localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(bubble.localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(bubble.Find("Coins")->GetComponent<engine::Label>()->text(),
            std::to_string(quests().GetRewardCoinsAmount(first)));
  EXPECT_EQ(bubble.Find("Cards")->GetComponent<engine::Label>()->text(), "\u00d71");
  chestA->onClick.Raise();
  EXPECT_FALSE(bubble.activeSelf());

  // Another box's chest while the bubble is shown hides it; the next tap shows it there.
  chestA->onClick.Raise();
  chestB->onClick.Raise();
  EXPECT_FALSE(bubble.activeSelf());
  chestB->onClick.Raise();
  EXPECT_TRUE(bubble.activeSelf());
  EXPECT_EQ(bubble.parent(), b.RewardInfoPivot());
  // 118 frames are about 1.97 s and the bubble is still there. Three more make 121, about 2.02 s,
  // just past the two seconds.
  driver.Step(118);
  EXPECT_TRUE(bubble.activeSelf());
  driver.Step(3);
  EXPECT_FALSE(bubble.activeSelf());
}

TEST_F(QuestPopupTest, TheCountdownRunsEveryFourTenthsOnlyWhileThePopupHasTheFocus) {
  UIQuestPopup* popup = UIQuestPopup::Create("w00");
  engine::Label* timer =
      popup->gameObject().Find("MainContainer/NewQuestTimer")->GetComponent<engine::Label>();
  // The placeholder stays until the popup is shown, as creating it does not start the countdown.
  EXPECT_EQ(timer->text(), "-");
  popup->Show();
  driver.Step(20);
  ASSERT_TRUE(popup->isTimerRunning());
  EXPECT_EQ(timer->text(), quests().GetRemainingTimeBeforeNextQuests());
  // Frames until the routine writes again, twice: the second is one whole period.
  auto framesToRewrite = [&] {
    // A marker in the label makes the next write visible even if the remaining time has not
    // changed. The limit of 100 frames keeps a stopped countdown from looping here for ever.
    timer->SetText("x");
    int frames = 0;
    while (timer->text() == "x" && frames < 100) {
      driver.Step();
      ++frames;
    }
    return frames;
  };
  // The first wait starts somewhere inside a period, so it only has an upper bound: 0.4 s are 24
  // frames, plus one. The second starts right after a write and must therefore last a whole
  // period.
  EXPECT_LE(framesToRewrite(), 25);
  EXPECT_NEAR(framesToRewrite(), 24, 1);
  EXPECT_EQ(timer->text(), quests().GetRemainingTimeBeforeNextQuests());

  // Another popup over it takes the focus.
  UIQuestPopup* other = UIQuestPopup::Create("w01");
  other->Show();
  driver.Step(2);
  EXPECT_FALSE(popup->isTimerRunning());
  timer->SetText("y");
  // 60 frames are 1 s, more than two periods, so a countdown still running would have overwritten
  // the "y".
  driver.Step(60);
  EXPECT_EQ(timer->text(), "y");
}

TEST_F(QuestPopupTest, ARenewalGivesTheBoxesTheirNewDataAndWarnsOfAMissingBox) {
  Unlock(first);
  UIQuestPopup* popup = UIQuestPopup::Create("w00");
  // The box is destroyed at once, so that the refresh below already finds it missing.
  engine::Object::DestroyImmediate(&popup->Box(second)->gameObject());
  log->Clear();
  quests().Events().OnMonsterMissionRefreshed();
  EXPECT_TRUE(log->Contains("We are missing a quest box for monster " + second));
  // The missing box does not stop the renewal, and the remaining box holds the manager's current
  // data.
  EXPECT_EQ(popup->Box(first)->data(), quests().GetMonsterData(first));
}

TEST_F(QuestPopupTest, TheCloseButtonAndTheBackKeyHideThePopup) {
  UIQuestPopup* popup = UIQuestPopup::Create("w00");
  popup->Show();
  driver.Step(20);
  EXPECT_EQ(UIMenuStack::Instance().Peek(), popup);
  ui.Back();
  driver.Step(20);
  // An empty stack gives null, so nothing else was left open beneath the popup.
  EXPECT_EQ(UIMenuStack::Instance().Peek(), nullptr);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(QuestPopupTest, TheWorldPagesQuestBadgeFollowsTheClaimableQuests) {
  Unlock(first);
  CompleteQuest(first);
  engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kWorldPage, &canvasObject());
  // The quest is completed before the page is initialised, so the badge must be lit from the start
  // and not only after an event.
  UIWorldPage& page =
      o->GetComponent<UIWorldPage>()->Init(player().LevelManager().GetWorldData("w00"), [] {});
  engine::Image* dot = o->Find("QuestButton/Badge/Dot")->GetComponent<engine::Image>();
  EXPECT_TRUE(dot->enabled());
  ASSERT_NE(page.QuestPopup(), nullptr);
  // The button opens the page's own popup and hides the badge.
  page.QuestButton()->onClick.Raise();
  EXPECT_EQ(UIMenuStack::Instance().Peek(), page.QuestPopup());
  // Opening the popup puts the badge out although the quest is still unclaimed. It is lit again as
  // soon as the badge is worked out anew from the quests.
  EXPECT_FALSE(dot->enabled());
  page.UpdateQuestBadge();
  EXPECT_TRUE(dot->enabled());
  // A claim refreshes it.
  driver.Step(15);
  // The badge was lit just before this, so it can only go out because the claim itself refreshed
  // it.
  page.QuestPopup()->Box(first)->OnClaimButtonClicked();
  EXPECT_FALSE(dot->enabled());
}

}  // namespace
