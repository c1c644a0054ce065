// The kill quests: opened by a monster's first kill, renewed once a day from the last reset,
// claimed for coins and a card; and the missions that a claim or a refresh replaces leave the
// battle's hub at once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/RewardConfigs.h"
#include "foundation/tables/WeaponConfigs.h"
#include "progression/GameEvents.h"
#include "progression/LootData.h"
#include "progression/Mission.h"
#include "progression/MissionKillMonsters.h"
#include "progression/MonsterMissionData.h"
#include "progression/MonsterMissionManager.h"
#include "progression/MonsterMissionProfiles.h"
#include "progression/PlayerLootManager.h"
#include "progression/Reward.h"
#include "progression/RewardList.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "progression/Timer.h"
#include "tests/progression/AppFixture.h"

namespace {

// 2024-03-01T08:00:00Z minus the hours, as a saved date.
std::string HoursBefore(int hours) {
  return DateTime::FromTimePoint(kStartTime - std::chrono::hours(hours)).ToRoundTripString();
}

// A saved mushroom quest of 3 of 10 with the sword, the reset that many hours ago, and the
// mushroom killed in earlier battles.
std::string SavedQuest(int hoursSinceReset, float progress = 3) {
  // The replace flag is left out, so a test finds it set only when a refresh has set it. The
  // objective is 10, so passing a progress of 10 makes a finished quest.
  return R"({"MonsterMissions":{"mw":[{"wId":"w00","ms":[{"mId":"mushroom","mCC":2,"mi":)"
         R"({"id":"w00mushroom","ty":1,"pr":)" +
         std::to_string(progress) + R"(,"ob":10,"p2":"weapon01"}}]}],"wt":{"ss":")" +
         HoursBefore(hoursSinceReset) + R"("}},"Stats":{"mkill":{"mushroom":4}}})";
}

class MonsterMissionManagerTest : public AppFixture {
 protected:
  // Call Store first, because StartApp builds the managers from what is stored. The listeners are
  // added after that, so a refresh made while building shows in the records but not in refreshes.
  MonsterMissionManager& Start() {
    player = &StartApp();
    MonsterMissionManager& quests = player->MonsterMissions();
    quests.Events().MonsterMissionRefreshedEvent.Add([this] { ++refreshes; });
    quests.Events().MonsterMissionCompletedEvent.Add(
        [this](const std::string& id) { completed.push_back(id); });
    return quests;
  }
  // Look the quest up again after a refresh or a claim: either may drop the mission that
  // CurrentMission pointed to.
  MonsterMissionProfile& Record(const char* world, const char* monster) {
    return player->MonsterMissions().GetMonsterProfile(world, monster);
  }

  Player* player = nullptr;
  GameEvents events;
  int refreshes = 0;
  std::vector<std::string> completed;
};

}  // namespace

TEST_F(MonsterMissionManagerTest, ANewPlayerHasNoQuestUntilAMonstersFirstKill) {
  // The seed makes the picked objective the same on each run, though the check below accepts any
  // permitted one.
  engine::Random::InitState(11);
  MonsterMissionManager& quests = Start();
  // A record per monster of every world, none with a quest.
  const std::vector<std::string> forest = AdventureLevelConfigs::Instance().GetMonsterIds("w00");
  // Slots come in the order of the table's ids, so one index can walk both lists once their sizes
  // agree.
  const std::vector<MonsterMissionData*> slots = quests.GetWorldMonsterData("w00");
  ASSERT_EQ(slots.size(), forest.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(slots[i]->MonsterId(), forest[i]);
    EXPECT_EQ(slots[i]->Mission(), nullptr) << forest[i];
    EXPECT_EQ(slots[i]->Profile().CurrentMission, nullptr) << forest[i];
    EXPECT_EQ(slots[i]->MissionProgress(), "");
    EXPECT_FLOAT_EQ(slots[i]->MissionObjective01(), 0);
  }
  EXPECT_NE(quests.GetMonsterData("frog"), nullptr);
  EXPECT_FALSE(quests.CanClaimQuests("w00"));
  ASSERT_NE(quests.DailyTimer(), nullptr);
  EXPECT_EQ(quests.DailyTimer()->StartTime(), Now());  // the first day starts now
  EXPECT_EQ(quests.GetRemainingTimeBeforeNextQuests(), "24h");

  // Nothing opens outside a battle.
  quests.RegisterGameEvents(events);
  events.OnMonsterKilled("mushroom", "weapon01");
  MonsterMissionData& mushroom = *quests.GetMonsterData("mushroom");
  ASSERT_NE(mushroom.Mission(), nullptr);
  // This reference stays good because no claim or refresh happens in the rest of the test.
  const MissionProfile& quest = *mushroom.Profile().CurrentMission;
  EXPECT_EQ(quest.Id, "w00mushroom");
  EXPECT_EQ(quest.MissionType, MissionType::MonsterKill);
  EXPECT_TRUE(std::set<float>({5, 10, 15}).contains(quest.Objective)) << quest.Objective;
  EXPECT_EQ(quest.Param2, "weapon01");  // the one weapon a new player has
  EXPECT_FLOAT_EQ(quest.Progress, 0) << "the opening kill does not count";
  EXPECT_FALSE(mushroom.Profile().CanReplaceMission);
  EXPECT_EQ(mushroom.MissionDescription(), "Beat <color=#FF4364>" +
                                               std::to_string(static_cast<int>(quest.Objective)) +
                                               "</color> with the SWORD");

  // The next kills count, with the quest's weapon only; the woodlog gets its own quest.
  events.OnMonsterKilled("mushroom", "weapon01");
  events.OnMonsterKilled("mushroom", "weapon02");
  events.OnMonsterKilled("woodlog", "weapon01");
  // A quest opened in mid-battle goes straight onto the hub: the weapon01 kill after the opening
  // one counts and the weapon02 kill does not. A quest put in place by a refresh has to wait for
  // the next registration instead.
  EXPECT_FLOAT_EQ(quest.Progress, 1);
  EXPECT_NE(quests.GetMonsterData("woodlog")->Mission(), nullptr);
  EXPECT_EQ(quests.GetMonsterData("acorn")->Mission(), nullptr);
  // Starts at 1 for the kill already counted: an objective of 5 needs four more.
  for (int i = 1; i < static_cast<int>(quest.Objective); ++i)
    events.OnMonsterKilled("mushroom", "weapon01");
  EXPECT_TRUE(mushroom.Mission()->Completed());
  EXPECT_EQ(completed, std::vector<std::string>{"mushroom"});
  EXPECT_TRUE(quests.CanClaimQuests("w00"));
  EXPECT_FALSE(quests.CanClaimQuests("w01"));
  quests.UnRegisterGameEvents(events);
  // Unregistering has to take off the quests opened during the battle as well as what was on the
  // hub from its start.
  EXPECT_EQ(events.MonsterKilledEvent.Count(), 0u);
}

TEST_F(MonsterMissionManagerTest, AMonsterKilledInEarlierBattlesGetsItsQuestWithItsRecord) {
  Store(R"({"Stats":{"mkill":{"ghost":2}}})");
  MonsterMissionManager& quests = Start();
  // No battle is needed here: the manager opens the quest while it is built, because the saved
  // statistics hold two ghost kills. The skeleton has none and stays empty.
  ASSERT_NE(quests.GetMonsterData("ghost")->Mission(), nullptr);
  EXPECT_EQ(quests.GetMonsterData("ghost")->Profile().CurrentMission->Id, "w01ghost");
  EXPECT_EQ(quests.GetMonsterData("skeleton")->Mission(), nullptr);
  // Its first kill in a battle opens nothing more: it is no longer a first kill.
  quests.RegisterGameEvents(events);
  // The pointers are compared because ids would prove nothing: a renewed quest gets the same id,
  // world followed by monster.
  Mission* before = quests.GetMonsterData("ghost")->Mission();
  events.OnMonsterKilled("ghost", "weapon01");
  EXPECT_EQ(quests.GetMonsterData("ghost")->Mission(), before);
  quests.UnRegisterGameEvents(events);
}

TEST_F(MonsterMissionManagerTest, OpeningTheApp47HoursAfterTheResetRefreshesOnceThenAnHourLater) {
  // 47 hours hold one whole day, so the start moves from 47 to 47 - 24 = 23 hours ago and one hour
  // is left. Moving by whole days keeps the hour of the reset fixed, whenever the app is opened.
  Store(SavedQuest(47));
  MonsterMissionManager& quests = Start();
  // The quest in progress was replaced; the reset moved one whole day on.
  const MissionProfile* quest = Record("w00", "mushroom").CurrentMission.get();
  ASSERT_NE(quest, nullptr);
  EXPECT_FLOAT_EQ(quest->Progress, 0);
  EXPECT_EQ(Record("w00", "mushroom").MissionsCompletedCount, 2);
  ASSERT_NE(quests.DailyTimer(), nullptr);
  EXPECT_EQ(quests.DailyTimer()->StartTime(),
            DateTime::FromTimePoint(kStartTime - std::chrono::hours(23)));
  EXPECT_EQ(quests.GetRemainingTimeBeforeNextQuests(), "1h");
  EXPECT_EQ(refreshes, 0);  // raised while building, before anyone listened

  // The replacement quest starts at 0, so it is given some progress to make the next replacement
  // visible.
  Record("w00", "mushroom").CurrentMission->Progress = 2;
  clock->Advance(std::chrono::minutes(59));
  driver.Step();
  EXPECT_EQ(refreshes, 0);
  // The extra second is needed because the day has to be exceeded, not just reached. The new start
  // does not include it: it is one day after the old one, exactly an hour after the app's start.
  clock->Advance(std::chrono::minutes(1) + std::chrono::seconds(1));
  driver.Step();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(quests.DailyTimer()->StartTime(),
            DateTime::FromTimePoint(kStartTime + std::chrono::hours(1)));
  EXPECT_FLOAT_EQ(Record("w00", "mushroom").CurrentMission->Progress, 0);
}

TEST_F(MonsterMissionManagerTest, ADayExactlyIsNotYetARefresh) {
  Store(SavedQuest(24));
  MonsterMissionManager& quests = Start();
  EXPECT_FLOAT_EQ(Record("w00", "mushroom").CurrentMission->Progress, 3);
  EXPECT_EQ(quests.DailyTimer()->StartTime(),
            DateTime::FromTimePoint(kStartTime - std::chrono::hours(24)));
  clock->Advance(std::chrono::seconds(1));
  driver.Step();
  EXPECT_EQ(refreshes, 1);
  EXPECT_FLOAT_EQ(Record("w00", "mushroom").CurrentMission->Progress, 0);
}

TEST_F(MonsterMissionManagerTest, ClaimingTheMushroomQuestGivesSixtyCoinsAndACardOfItsWorld) {
  Store(SavedQuest(2, 10));
  MonsterMissionManager& quests = Start();
  EXPECT_EQ(quests.GetRewardCoinsAmount("mushroom"), 60);  // 10 x its hit drop of 4 to 6 coins
  MonsterMissionData& mushroom = *quests.GetMonsterData("mushroom");
  ASSERT_TRUE(mushroom.Mission()->Completed());
  std::vector<std::string> got;
  // The listener receives the rewards as objects and writes them down without redeeming them.
  // Coins arrive as loot, the weapon card inside a list. A failed ASSERT in here leaves the
  // handler, not the whole test.
  quests.Events().MonsterRewardClaimedEvent.Add(
      [&](MonsterMissionData& data, std::vector<std::unique_ptr<Reward>>& rewards) {
        EXPECT_EQ(&data, &mushroom);
        for (const auto& reward : rewards) {
          if (const auto* loot = dynamic_cast<const RewardLoot*>(reward.get())) {
            got.push_back(loot->LootId() + " " + std::to_string(loot->LootAmount()));
            EXPECT_TRUE(loot->IsCard());
          } else if (const auto* list = dynamic_cast<const RewardList*>(reward.get())) {
            for (const auto& card : list->Rewards) {
              const auto* weapon = dynamic_cast<const RewardWeapon*>(card.get());
              ASSERT_NE(weapon, nullptr);
              const WeaponConfig* row = WeaponConfigs::Instance().GetConfig(weapon->WeaponId);
              ASSERT_NE(row, nullptr) << weapon->WeaponId;
              // The test does not fix which weapon is drawn, so it notes the card's world and not
              // its id.
              got.push_back("card of " + row->WorldId + " x" + std::to_string(weapon->CardCount));
            }
          }
        }
      });
  // The reset was 2 hours ago, so no refresh has marked the quest as replaceable. The claim raises
  // the event, brings the completed count from 2 to 3 and leaves the slot empty.
  quests.ClaimMission(mushroom);
  EXPECT_EQ(got, (std::vector<std::string>{"lootCoin 60", "card of w00 x1"}));
  EXPECT_EQ(mushroom.Profile().MissionsCompletedCount, 3);
  EXPECT_EQ(mushroom.Profile().CurrentMission, nullptr);
  EXPECT_EQ(mushroom.Mission(), nullptr) << "empty until the next refresh";
  EXPECT_EQ(mushroom.CurrentChestLevelProgress(), 3);

  // Nothing left to claim; the claim itself redeemed nothing.
  got.clear();
  quests.ClaimMission(mushroom);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(player->LootManager().GetLoot("lootCoin").Amount(), 0);
}

TEST_F(MonsterMissionManagerTest, AQuestDoneBeforeTheRefreshIsReplacedAtItsClaim) {
  // 30 hours is past the day, so a refresh runs while the app is built. It would replace an
  // unfinished quest, but a finished one is kept for its reward and marked as replaceable. The
  // claim then puts a new quest in place at once and clears the mark.
  Store(SavedQuest(30, 10));
  MonsterMissionManager& quests = Start();
  MonsterMissionData& mushroom = *quests.GetMonsterData("mushroom");
  EXPECT_TRUE(mushroom.Profile().CanReplaceMission);
  ASSERT_TRUE(mushroom.Mission()->Completed());  // kept through the refresh
  quests.ClaimMission(mushroom);
  ASSERT_NE(mushroom.Mission(), nullptr);
  EXPECT_FLOAT_EQ(mushroom.Mission()->Progress(), 0);
  EXPECT_FALSE(mushroom.Profile().CanReplaceMission);
  EXPECT_EQ(mushroom.Profile().CurrentMission->Id, "w00mushroom");
}

TEST_F(MonsterMissionManagerTest, AReplacedMissionLeavesTheBattleAtOnceAndItsSuccessorWaits) {
  Store(SavedQuest(2));
  MonsterMissionManager& quests = Start();
  quests.RegisterGameEvents(events);
  // Later counts are compared with this one, so the test does not depend on how many listeners a
  // battle has.
  const size_t listening = events.MonsterKilledEvent.Count();
  events.OnMonsterKilled("mushroom", "weapon01");
  EXPECT_FLOAT_EQ(Record("w00", "mushroom").CurrentMission->Progress, 4);

  // The forced refresh replaces the quest: the old mission is gone from the hub, and the new
  // one counts from the next registration.
  quests.ForceExpiration();
  EXPECT_EQ(refreshes, 1);
  // One fewer, not the same number: the old mission was taken off and the new one was not put on.
  EXPECT_EQ(events.MonsterKilledEvent.Count(), listening - 1);
  // The new quest may ask for another weapon, so it is read from the record. Killing with it rules
  // out the weapon filter as the reason why the progress stays at 0.
  const std::string weapon = Record("w00", "mushroom").CurrentMission->Param2;
  events.OnMonsterKilled("mushroom", weapon);
  EXPECT_FLOAT_EQ(Record("w00", "mushroom").CurrentMission->Progress, 0);
  quests.UnRegisterGameEvents(events);
  quests.RegisterGameEvents(events);
  events.OnMonsterKilled("mushroom", weapon);
  EXPECT_FLOAT_EQ(Record("w00", "mushroom").CurrentMission->Progress, 1);
  // A forced refresh starts its day now, where a timed one moves the old start on by whole days.
  EXPECT_EQ(quests.DailyTimer()->StartTime(), Now());

  // A claim takes the claimed mission off the hub too.
  MonsterMissionData& mushroom = *quests.GetMonsterData("mushroom");
  while (!mushroom.Mission()->Completed()) events.OnMonsterKilled("mushroom", weapon);
  const size_t beforeClaim = events.MonsterKilledEvent.Count();
  quests.ClaimMission(mushroom);
  EXPECT_EQ(events.MonsterKilledEvent.Count(), beforeClaim - 1);
  // The claimed mission is already gone when this kill is sent, and the unregistering after it has
  // to cope with that too.
  events.OnMonsterKilled("mushroom", weapon);
  quests.UnRegisterGameEvents(events);
}

TEST_F(MonsterMissionManagerTest, TheDebugStepAddsAQuarterOfEachQuest) {
  Store(SavedQuest(2));
  MonsterMissionManager& quests = Start();
  // The step reaches the missions directly, so no battle has to be registered.
  quests.IncreaseMissionObjective();
  EXPECT_FLOAT_EQ(Record("w00", "mushroom").CurrentMission->Progress, 5);  // 3 + 2.5 rounded to 2
}
