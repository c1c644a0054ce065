// The shop's chests: the saved free and ads records, opening, the free chest's four-hour sleep
// on the device clock (across a restart too), the premium chests that never run out.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/ChestConfig.h"
#include "progression/ChestData.h"
#include "progression/ChestProfiles.h"
#include "progression/PlayerChestManager.h"
#include "progression/TimeManager.h"
#include "progression/Timer.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// Records the id of each opened chest, so a test can tell an opening that was announced from one
// that was refused. The list fills only when the test gets its manager through Chests.
class PlayerChestManagerTest : public ProgressionFixture {
 protected:
  // Adds a listener on every call, so call it once per test and keep the reference. A second call
  // for the same player would put each opened chest into the list twice.
  PlayerChestManager& Chests(Player& player) {
    PlayerChestManager& chests = player.ChestManager();
    chests.Events().ChestRedeemedEvent.Add(
        [this](const std::string& id) { redeemed.push_back(id); });
    return chests;
  }
  // One frame: the time manager checks its timers at the frame's end.
  void Frame() { driver.Step(); }

  std::vector<std::string> redeemed;
};

// Both records carry the same date, and the ads record is saved under the id chestInvalid, because
// the ads chest has no definition to take an id from. The two raw strings join into one run of
// text, so the test also fixes the order of the fields.
const char* const kNewChests =
    R"("Chests":{"free":{"id":"chestTimedFree","dt":{"ss":"2024-03-01T08:00:00.0000000Z"}},)"
    R"("ads":{"id":"chestInvalid","dt":{"ss":"2024-03-01T08:00:00.0000000Z"}}})";

}  // namespace

TEST_F(PlayerChestManagerTest, ANewProfileSavesTheFreeAndTheAdsRecord) {
  Player& player = StartPlayer();
  EXPECT_NE(player.ToJson().find(kNewChests), std::string::npos) << player.ToJson();
  PlayerChestManager& chests = Chests(player);
  const std::shared_ptr<ChestData> free = chests.GetChestData("chestTimedFree");
  EXPECT_EQ(free, chests.GetChestData("chestTimedFree")) << "the view is kept";
  EXPECT_TRUE(free->IsReadyForRedeem());
  EXPECT_FALSE(free->IsSleeping());
  EXPECT_TRUE(free->IsTimedLimited());
  EXPECT_EQ(free->GetTimeBeforeRedeem(), "");
  const LootProfile price = free->GetPrice();
  // The free chest's price is an invalid loot with amount 1, not amount 0, so validity and not the
  // amount tells that there is nothing to pay.
  EXPECT_EQ(price, LootProfile::Create("lootInvalid", 1));
  EXPECT_FALSE(price.IsValid());
  EXPECT_EQ(chests.GetChestData("chestPremium1")->GetPrice(), LootProfile::Create("lootRuby", 750));
  EXPECT_EQ(chests.GetChestData("chestPremium2")->GetPrice(),
            LootProfile::Create("lootRuby", 2500));
}

TEST_F(PlayerChestManagerTest, TheFreeChestOpensOnceThenSleepsFourHours) {
  PlayerChestManager& chests = Chests(StartPlayer());
  // The shared pointer returned here is a temporary. The reference stays good because the manager
  // keeps its own pointer to the free chest's view, which it does not do for an unknown chest.
  ChestData& free = *chests.GetChestData("chestTimedFree");
  int updates = 0;
  free.ChestUpdatedEvent.Add([&] { ++updates; });
  // Moves the clock off the date stored in the new record. Without these ten minutes the start
  // time checked below would be the same whether the sleep began at the opening or at the
  // profile's creation.
  clock->Advance(std::chrono::minutes(10));

  ASSERT_TRUE(chests.RedeemChest(free));
  EXPECT_EQ(redeemed, std::vector<std::string>{"chestTimedFree"});
  EXPECT_TRUE(log->Contains("attempt at redeeming chestTimedFree"));
  EXPECT_TRUE(log->Contains("Redeeming chestTimedFree, ChestOpenedCount = 1"));
  EXPECT_EQ(free.OpenedCount(), 1);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(free.IsSleeping());
  EXPECT_TRUE(free.IsTimerActive());
  EXPECT_FALSE(free.IsReadyForRedeem());
  EXPECT_EQ(free.GetTimeBeforeRedeem(), "4h");
  ASSERT_NE(free.GetTimer(), nullptr);
  EXPECT_TRUE(TimeManager::Instance().IsRegistered(*free.GetTimer()));
  EXPECT_EQ(free.GetTimer()->StartTime(), Now());  // the sleep starts at the opening

  // A refused opening returns false, logs the count against the maximum, and leaves the count, the
  // list of openings and the update event alone.
  EXPECT_FALSE(chests.RedeemChest(free));
  EXPECT_TRUE(log->Contains(
      "chestTimedFree. Chest can't be opened. Max opening count reached. Currently at 1, while "
      "max is 1"));
  EXPECT_EQ(redeemed.size(), 1u);
  EXPECT_EQ(free.OpenedCount(), 1);

  // The sleep is 4 * 3600 = 14400 seconds. At 14399 the chest still sleeps with one second shown,
  // and the next second wakes it. Each step needs a frame, since advancing the clock alone does
  // not run the timer check.
  clock->Advance(std::chrono::seconds(14399));
  Frame();
  EXPECT_TRUE(free.IsSleeping());
  EXPECT_EQ(free.GetTimeBeforeRedeem(), "01s");
  clock->Advance(std::chrono::seconds(1));
  Frame();
  EXPECT_TRUE(free.IsReadyForRedeem());
  EXPECT_FALSE(free.IsSleeping());
  EXPECT_EQ(free.OpenedCount(), 0);
  EXPECT_EQ(free.GetTimer(), nullptr);
  // One update came from the opening and one from the waking, so a listener hears both ends of the
  // sleep.
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(chests.RedeemChest(free));
}

TEST_F(PlayerChestManagerTest, TheSleepRunsOnAcrossARestart) {
  Player& first = StartPlayer();
  ASSERT_TRUE(
      first.ChestManager().RedeemChest(*first.ChestManager().GetChestData("chestTimedFree")));
  // The opened count and its date have to be in the save before the restart, because the new
  // player's sleep is worked out from them.
  first.Save();

  // Two hours later the game starts again: still asleep, two hours to go.
  clock->Advance(std::chrono::hours(2));
  Player& second = Restart();
  std::shared_ptr<ChestData> free = second.ChestManager().GetChestData("chestTimedFree");
  Frame();
  EXPECT_TRUE(free->IsSleeping());
  EXPECT_EQ(free->GetTimeBeforeRedeem(), "2h");
  EXPECT_FALSE(second.ChestManager().RedeemChest(*free));
  second.Save();

  // Closed past the end: awake in the first frame after the start.
  clock->Advance(std::chrono::hours(3));
  // Five hours have now passed since the opening, one more than the sleep lasts. The view is
  // fetched again because the new player has a manager of its own.
  Player& third = Restart();
  free = third.ChestManager().GetChestData("chestTimedFree");
  // Its run-out timer already reads as ready; the first frame's check resets the count.
  EXPECT_TRUE(free->IsReadyForRedeem());
  // The count still stands at its maximum of 1 while the chest reads as ready, so readiness cannot
  // be judged from the count alone: a timer that has run out is enough.
  EXPECT_EQ(free->OpenedCount(), 1);
  Frame();
  EXPECT_TRUE(free->IsReadyForRedeem());
  EXPECT_EQ(free->OpenedCount(), 0);
  EXPECT_TRUE(third.ChestManager().RedeemChest(*free));
}

TEST_F(PlayerChestManagerTest, PremiumChestsNeverRunOutAndKeepNothing) {
  Player& player = StartPlayer();
  PlayerChestManager& chests = Chests(player);
  // Taken after the manager exists and before any opening, so the comparison at the end shows that
  // four openings left no trace in the saved profile.
  const std::string before = player.ToJson();
  ChestData& premium = *chests.GetChestData("chestPremium1");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(chests.RedeemChest(premium));
  EXPECT_TRUE(chests.RedeemChest(*chests.GetChestData("chestPremium2")));
  EXPECT_EQ(redeemed, (std::vector<std::string>{"chestPremium1", "chestPremium1", "chestPremium1",
                                                "chestPremium2"}));
  EXPECT_TRUE(log->Contains("Redeeming chestPremium1, ChestOpenedCount = 1"));
  // The count in the log is 1 for each of the three openings. It does not build up, and so it can
  // never put the chest to sleep.
  EXPECT_FALSE(log->Contains("Redeeming chestPremium1, ChestOpenedCount = 2"));
  EXPECT_TRUE(premium.IsReadyForRedeem());
  EXPECT_FALSE(premium.IsSleeping());
  EXPECT_EQ(premium.GetTimer(), nullptr);
  EXPECT_EQ(player.ToJson(), before);
}

TEST_F(PlayerChestManagerTest, TheAdsChestHasNoDefinitionAndNeverOpens) {
  PlayerChestManager& chests = Chests(StartPlayer());
  ChestData& ads = *chests.GetChestData("chestAds");
  EXPECT_FALSE(ads.Config().IsValid());
  EXPECT_FALSE(ads.IsSleeping());
  // With no definition the maximum is 0, so a count of 0 has already reached it. The chest is
  // refused although it is not asleep.
  EXPECT_FALSE(chests.RedeemChest(ads));
  EXPECT_TRUE(log->Contains(
      "chestInvalid. Chest can't be opened. Max opening count reached. Currently at 0, while max "
      "is 0"));
  EXPECT_TRUE(redeemed.empty());
}

TEST_F(PlayerChestManagerTest, AViewOfAnotherChestIsNotKeptAndLetsGoOfTheTimeManager) {
  PlayerChestManager& chests = Chests(StartPlayer());
  TimeEvents& time = TimeManager::Instance().Events();
  const size_t listening = time.TimerFinishedEvent.Count();
  {
    std::shared_ptr<ChestData> other = chests.GetChestData("chestMystery");
    // The second view is a temporary that dies at the end of this statement and takes its listener
    // with it. That is why the count below is up by one and not by two.
    EXPECT_NE(other, chests.GetChestData("chestMystery"));
    EXPECT_EQ(other->Config().Id, "chestInvalid");
    EXPECT_EQ(time.TimerFinishedEvent.Count(), listening + 1);
  }
  EXPECT_EQ(time.TimerFinishedEvent.Count(), listening);
}

TEST_F(PlayerChestManagerTest, AChestOpenedBeforeTheStartRebuildsItsSleepFromTheSavedDate) {
  // Opened three hours before this start: one hour of sleep is left.
  ChestProfiles profiles;
  // Built by hand in place of a saved profile: opened once, three hours ago. Of the four hours, 4
  // - 3 = 1 is left, which is the 3600 seconds expected from the timer the constructor rebuilds.
  profiles.ChestFree =
      std::make_unique<ChestProfile>(ChestProfile{"chestTimedFree", 1, {HoursFromNow(-3)}});
  PlayerChestManager chests(profiles, TimeManager::Instance());
  ChestData& free = *chests.GetChestData("chestTimedFree");
  ASSERT_NE(free.GetTimer(), nullptr);
  EXPECT_FLOAT_EQ(free.GetTimer()->GetRemainingTimeSec(), 3600);
  EXPECT_EQ(profiles.ChestAds, nullptr) << "only a new profile gets both records";
}
