/*
 * Drives the monster cards with battle kills and a hand-moved clock, and checks their levels,
 * payments, sleep and saved stamps. A kill on the battle hub goes through the manager to the card,
 * which updates its record and raises a notification that the fixture writes into a list. Kills
 * are heard only between registering and unregistering. Timers are acted on in a frame, so a test
 * advances the clock and then steps the driver. The records belong to the fixture and outlive the
 * manager, so a restart is acted out by dropping the manager, advancing the clock and building
 * another over the same records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/MuseumConfigs.h"
#include "progression/GameEvents.h"
#include "progression/MuseumData.h"
#include "progression/MuseumEvents.h"
#include "progression/MuseumProfiles.h"
#include "progression/PlayerMuseumManager.h"
#include "progression/TimeManager.h"
#include "progression/Timer.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// A museum over records of its own, as Player::Init builds it, with its notifications written
// down as "<event> <monster>".
class MuseumTest : public ProgressionFixture {
 protected:
  // Listening starts after the build, so a notification raised by the constructor would not be
  // noted. Before a second build, tests take the old museum off the hub and destroy it, since the
  // hub lives on.
  PlayerMuseumManager& Make() {
    museum = std::make_unique<PlayerMuseumManager>(records, MuseumConfigs::Instance(),
                                                   TimeManager::Instance());
    Hear(museum->Events());
    return *museum;
  }
  void Hear(MuseumEvents& events) {
    auto note = [this](const char* what) {
      // The parentheses matter: they join the space to the id as a std::string first, since two C
      // strings cannot be added.
      return [this, what](MuseumData* card) { heard.push_back(what + (" " + card->Config.Id)); };
    };
    events.MonsterUnlockedEvent.Add(note("unlocked"));
    events.MonsterKillChangedEvent.Add(note("kill"));
    events.MonsterLevelUpEvent.Add(note("level"));
    events.MonsterAwakenEvent.Add(note("awaken"));
    events.MonsterFallAsleepEvent.Add(note("asleep"));
  }
  void Kill(const char* monster, int times) {
    for (int i = 0; i < times; ++i) battle.OnMonsterKilled(monster, "weapon01");
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), line));
  }
  // Moves the device clock and lets a frame run, so the time manager checks its timers.
  void Pass(std::chrono::system_clock::duration d) {
    clock->Advance(d);
    driver.Step();
  }
  MuseumMonsterProfile& Record(const char* world, const char* monster) {
    for (MuseumProfile& w : records.Museums)
      if (w.WorldId == world)
        for (MuseumMonsterProfile& m : w.Monsters)
          if (m.MonsterId == monster) return m;
    // A reference has to be returned even here, so the failure is recorded and a shared empty
    // record is handed out.
    ADD_FAILURE() << "no record of " << monster;
    static MuseumMonsterProfile none;
    return none;
  }

  // Declared before museum and so destroyed after it, because the manager works on these records.
  MuseumProfiles records;
  std::unique_ptr<PlayerMuseumManager> museum;
  GameEvents battle;
  std::vector<std::string> heard;
};

}  // namespace

TEST_F(MuseumTest, EveryConfiguredCardGetsARecordInTableOrder) {
  // Used only up to Make, which appends records and may move the elements of both vectors.
  MuseumMonsterProfile& stored = records.Museums.emplace_back().Monsters.emplace_back();
  records.Museums.back().WorldId = "w02";
  stored.MonsterId = "frog";
  stored.MonsterCollectedCount = 20;
  PlayerMuseumManager& m = Make();
  ASSERT_EQ(records.Museums.size(), 3u);
  std::vector<std::string> worlds;
  for (const MuseumProfile& w : records.Museums) worlds.push_back(w.WorldId);
  EXPECT_EQ(worlds, (std::vector<std::string>{"w02", "w00", "w01"}));
  EXPECT_EQ(records.Museums.front().Monsters.front().MonsterId, "frog");
  EXPECT_EQ(records.Museums.front().Monsters.size(), 5u);
  const MuseumMonsterProfile& mushroom = Record("w00", "mushroom");
  EXPECT_EQ(mushroom.MonsterCollectedCount, 0);
  EXPECT_EQ(mushroom.LastWakeUpTime.Time, DateTime::MinValue());
  EXPECT_EQ(mushroom.LastTickTime.Time, DateTime::MinValue());
  EXPECT_EQ(m.GetMonsterLevel("frog"), 1);
  EXPECT_EQ(m.GetMonsterLevel("chestBig"), 0) << "chests have no card";
  EXPECT_EQ(m.GetMuseumData("chestBig"), nullptr);
  // The frog's level-1 payment: 1 + 11 = 12, four times a minute; it has never been woken.
  EXPECT_EQ(m.GetAmountPerMinuteMax(), 48);
  // The maximum ignores sleep and the current amount does not: 12 x 4 = 48 against 0. Cards at
  // level 0 add nothing to the maximum.
  EXPECT_EQ(m.GetAmountPerMinute(), 0);
  EXPECT_TRUE(m.GetMuseumData("frog")->IsReadyToWakeUp());
}

TEST_F(MuseumTest, KillsRaiseTheLevelAndTheLevelUpStartsAtTwo) {
  PlayerMuseumManager& m = Make();
  m.RegisterGameEvents(battle);
  MuseumData& card = *m.GetMuseumData("mushroom");
  // Level 1 takes 15 kills and level 2 another 30, 45 in all. The record keeps the running total,
  // while CurrentMonsterKilledCount starts over at each level: 14 of 15, then 0 at the 15th kill.
  Kill("mushroom", 14);
  EXPECT_EQ(card.Level(), 0);
  EXPECT_EQ(card.CurrentMonsterKilledCount(), 14);
  EXPECT_FLOAT_EQ(card.MonsterKilledObjective01(), 14.0f / 15.0f);
  EXPECT_EQ(Count("unlocked mushroom"), 1);
  EXPECT_EQ(heard.front(), "unlocked mushroom") << "the unlock comes before the first count";
  EXPECT_EQ(Count("kill mushroom"), 14);

  Kill("mushroom", 1);
  EXPECT_EQ(card.Level(), 1);
  EXPECT_EQ(card.CurrentMonsterKilledCount(), 0);
  EXPECT_EQ(Count("level mushroom"), 0);

  Kill("mushroom", 29);
  EXPECT_EQ(card.Level(), 1);
  Kill("mushroom", 1);  // the 45th
  EXPECT_EQ(card.Level(), 2);
  EXPECT_EQ(Count("level mushroom"), 1);
  EXPECT_EQ(heard.back(), "level mushroom");
  EXPECT_FLOAT_EQ(card.MonsterKilledObjective01(), 0.0f);

  // Other monsters' kills are theirs.
  Kill("woodlog", 2);
  EXPECT_EQ(Record("w00", "mushroom").MonsterCollectedCount, 45);
  EXPECT_EQ(Record("w00", "woodlog").MonsterCollectedCount, 2);
}

TEST_F(MuseumTest, AtTheLastLevelKillsStopCounting) {
  PlayerMuseumManager& m = Make();
  m.RegisterGameEvents(battle);
  // The last level is reached at 375 kills in all. Ten more change neither the record nor the list
  // of notifications, so the total stays at 375 and not 385.
  Kill("spider", 374);
  EXPECT_EQ(m.GetMonsterLevel("spider"), 4);
  Kill("spider", 1);
  EXPECT_EQ(m.GetMonsterLevel("spider"), 5);
  EXPECT_TRUE(m.GetMuseumData("spider")->HasReachLevelMax());
  heard.clear();
  Kill("spider", 10);
  EXPECT_EQ(Record("w01", "spider").MonsterCollectedCount, 375);
  EXPECT_TRUE(heard.empty());
}

TEST_F(MuseumTest, KillsCountOnlyWhileRegisteredOnTheBattle) {
  PlayerMuseumManager& m = Make();
  Kill("frog", 3);  // a battle started without a key: the museum is not on it
  EXPECT_EQ(m.GetMonsterLevel("frog"), 0);
  EXPECT_TRUE(heard.empty());

  m.RegisterGameEvents(battle);
  Kill("frog", 3);
  m.UnRegisterGameEvents(battle);
  Kill("frog", 3);
  EXPECT_EQ(Record("w02", "frog").MonsterCollectedCount, 3);
}

TEST_F(MuseumTest, TheDragonAtLevelTwo) {
  PlayerMuseumManager& m = Make();
  m.RegisterGameEvents(battle);
  Kill("dragon", 45);
  MuseumData& dragon = *m.GetMuseumData("dragon");
  ASSERT_EQ(dragon.Level(), 2);
  EXPECT_EQ(dragon.GetPaymentAmout(), 11) << "2 ^ 1.8 + 8 = 11.48, rounded down";
  EXPECT_EQ(dragon.GetAmountPerMinuteMax(), 44);
  // The other cards are at level 0, so the museum's amount is the dragon's alone: 11 x 4 payments
  // a minute.
  EXPECT_EQ(m.GetAmountPerMinute(), 44);
  // Woken by its first kill and its timers restarted at level 2: 180 + 2 x 60 minutes.
  ASSERT_NE(dragon.AwakeTimer(), nullptr);
  EXPECT_FLOAT_EQ(dragon.AwakeTimer()->DurationSec(), 300 * 60);
  EXPECT_EQ(dragon.GetTimeBeforeSleep(), "5h");

  Pass(minutes(299));
  EXPECT_FALSE(dragon.IsSleeping());
  EXPECT_EQ(dragon.GetTimeBeforeSleep(), "1m 00s");
  // The end is inclusive: at exactly 300 minutes the card is asleep.
  Pass(minutes(1));
  EXPECT_TRUE(dragon.IsSleeping());
  EXPECT_EQ(Count("asleep dragon"), 1);
  EXPECT_EQ(dragon.GetAmountPerMinute(), 0);
  EXPECT_EQ(m.GetAmountPerMinuteMax(), 44) << "the maximum counts sleeping cards";
}

TEST_F(MuseumTest, ACardSleepsAfterItsMinutesAndWakesOnATap) {
  PlayerMuseumManager& m = Make();
  m.RegisterGameEvents(battle);
  MuseumData& card = *m.GetMuseumData("mushroom");
  Kill("mushroom", 1);  // 08:00, 4 minutes awake at level 0
  EXPECT_FALSE(card.IsSleeping());
  EXPECT_FALSE(card.IsReadyToWakeUp());
  EXPECT_EQ(card.GetTimeBeforeSleep(), "4m 00s");

  // Waking an awake card keeps the period it runs.
  const Timer* awake = card.AwakeTimer();
  // The count shows that the refused call did not start another timer beside the running one.
  const size_t timers = TimeManager::Instance().Count();
  card.WakeUp();
  EXPECT_TRUE(log->Contains("You can't wake up a monster that's not sleeping"));
  EXPECT_EQ(card.AwakeTimer(), awake);
  EXPECT_EQ(TimeManager::Instance().Count(), timers);
  // The first kill woke the card without raising this notification, which comes with a successful
  // WakeUp.
  EXPECT_EQ(Count("awaken mushroom"), 0);

  Pass(minutes(4));
  EXPECT_TRUE(card.IsSleeping());
  EXPECT_EQ(card.GetTimeBeforeSleep(), "");
  EXPECT_TRUE(card.IsReadyToWakeUp());
  EXPECT_EQ(Count("asleep mushroom"), 1);

  // Two minutes set the tap apart from the end of the last period, so the check below shows that
  // the new 240 s run from the tap.
  Pass(minutes(2));
  card.WakeUp();
  EXPECT_EQ(Count("awaken mushroom"), 1);
  EXPECT_EQ(Record("w00", "mushroom").LastWakeUpTime.Time, Now());
  ASSERT_NE(card.AwakeTimer(), nullptr);
  EXPECT_EQ(card.AwakeTimer()->EndTime(), Now().AddSeconds(240));
}

TEST_F(MuseumTest, ThePaymentCycleRunsEveryFifteenSeconds) {
  PlayerMuseumManager& m = Make();
  m.RegisterGameEvents(battle);
  MuseumData& card = *m.GetMuseumData("acorn");
  Kill("acorn", 1);
  const DateTime woke = Now();
  ASSERT_NE(card.PaymentTimer(), nullptr);
  EXPECT_EQ(card.PaymentTimer()->StartTime(), woke);
  EXPECT_FLOAT_EQ(card.GetPaymentProgress01(), 0);
  Pass(seconds(5));
  EXPECT_FLOAT_EQ(card.GetPaymentProgress01(), 1.0f / 3.0f);
  Pass(seconds(10));
  // The cycle ended at 15 s: the tick is stamped and the next cycle runs from it.
  EXPECT_EQ(Record("w00", "acorn").LastTickTime.Time, woke.AddSeconds(15));
  ASSERT_NE(card.PaymentTimer(), nullptr);
  EXPECT_EQ(card.PaymentTimer()->StartTime(), woke.AddSeconds(15));
  EXPECT_FLOAT_EQ(card.GetPaymentProgress01(), 0);
}

TEST_F(MuseumTest, TheCycleKeepsItsPhaseAcrossARestart) {
  Make().RegisterGameEvents(battle);
  Kill("acorn", 1);   // 08:00:00, 15 minutes awake
  Pass(seconds(20));  // the payment due at 08:00:15, seen at 08:00:20
  // Quitting replaces the last tick's stamp with the present time, and the next start counts from
  // there.
  museum->OnAppQuit();
  const DateTime quit = Now();
  EXPECT_EQ(Record("w00", "acorn").LastTickTime.Time, quit);
  museum->UnRegisterGameEvents(battle);
  museum.reset();

  clock->Advance(seconds(40));  // 08:01:00
  PlayerMuseumManager& m = Make();
  MuseumData& card = *m.GetMuseumData("acorn");
  ASSERT_FALSE(card.IsSleeping());
  // 40 s since the stamp: the cycle that would have started at 08:00:50 ends at 08:01:05.
  ASSERT_NE(card.PaymentTimer(), nullptr);
  // 40 s is two whole cycles and 10 s over. The start moves on by the whole ones, 2 x 15 = 30 s
  // after the stamp, and the rest carries over: 10 of 15 s done, 5 s left.
  EXPECT_EQ(card.PaymentTimer()->StartTime(), quit.AddSeconds(30));
  EXPECT_FLOAT_EQ(card.PaymentTimer()->GetRemainingTimeSec(), 5);
  EXPECT_FLOAT_EQ(card.GetPaymentProgress01(), 2.0f / 3.0f);
  EXPECT_EQ(Record("w00", "acorn").LastTickTime.Time, Now());
}

TEST_F(MuseumTest, ACardWhoseTimeRanOutWhileClosedStartsAsleepWithoutANotification) {
  Make().RegisterGameEvents(battle);
  Kill("mushroom", 1);  // awake for 4 minutes
  museum->UnRegisterGameEvents(battle);
  museum.reset();
  clock->Advance(minutes(5));

  // The row and the record must be of the same card, so this relies on the mushroom being the
  // first of its world.
  const MuseumConfig& row = MuseumConfigs::Instance().GetConfigByWorldId("w00").front();
  // The card is built by hand so that listeners are in place before its constructor runs; through
  // Make, a notification from the build would go unheard.
  MuseumEvents events;
  Hear(events);
  heard.clear();
  const MuseumData card(row, Record("w00", "mushroom"), events, TimeManager::Instance());
  EXPECT_TRUE(card.IsSleeping());
  EXPECT_TRUE(card.IsReadyToWakeUp());
  EXPECT_EQ(card.PaymentTimer(), nullptr);
  driver.Step();
  EXPECT_TRUE(heard.empty());
}

TEST_F(MuseumTest, PauseStampsAwakeCardsOnceAndQuitStampsEveryRecord) {
  // The table has no such world, so this record has no card. It shows that quitting goes over the
  // records and not over the cards.
  MuseumProfile& extra = records.Museums.emplace_back();
  extra.WorldId = "w99";
  extra.Monsters.emplace_back().MonsterId = "bat";
  PlayerMuseumManager& m = Make();
  m.RegisterGameEvents(battle);
  Kill("snake", 1);
  const DateTime woke = Now();
  clock->Advance(seconds(7));
  m.OnAppPause();
  EXPECT_EQ(Record("w01", "snake").LastTickTime.Time, woke.AddSeconds(7));
  EXPECT_EQ(Record("w01", "spider").LastTickTime.Time, DateTime::MinValue()) << "locked";
  clock->Advance(seconds(3));
  m.OnAppPause();
  // With no resume in between, the second pause is ignored: the stamp stays at 7 s and does not
  // move to 10 s.
  EXPECT_EQ(Record("w01", "snake").LastTickTime.Time, woke.AddSeconds(7)) << "already paused";

  clock->Advance(seconds(1));
  // Quitting disregards both the pause and sleep: at 11 s the snake, the locked cards and the
  // extra record all get the same stamp.
  m.OnAppQuit();
  for (const MuseumProfile& world : records.Museums)
    for (const MuseumMonsterProfile& card : world.Monsters)
      EXPECT_EQ(card.LastTickTime.Time, Now()) << card.MonsterId;
}

TEST_F(MuseumTest, AddingCardsToAllTouchesOnlyTheRecords) {
  PlayerMuseumManager& m = Make();
  m.AddCardsToAll(15);
  for (const MuseumProfile& world : records.Museums)
    for (const MuseumMonsterProfile& card : world.Monsters)
      EXPECT_EQ(card.MonsterCollectedCount, 15) << card.MonsterId;
  // The level follows from the record's count, so 15 added cards read as level 1 without any kill.
  // No kill was heard, so the card has not been woken.
  EXPECT_EQ(m.GetMonsterLevel("eye"), 1);
  EXPECT_TRUE(m.GetMuseumData("eye")->IsSleeping()) << "no timer update";
  EXPECT_TRUE(heard.empty());
}
