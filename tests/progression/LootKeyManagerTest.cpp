/*
 * Checks how the stock of lootKey refills over time: one key an hour while it is below 12. Start
 * builds a PlayerLootManager and a LootKeyManager over profiles held by the fixture, as if a saved
 * game had been loaded. Tests then move the fake clock and step the driver, since a timer that has
 * run out is only processed in a frame. Results are read from the key amount, the saved start
 * date, the running timer and the recorded loot changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "foundation/tables/LootConfigs.h"
#include "progression/KeyProfile.h"
#include "progression/LootKeyManager.h"
#include "progression/LootProfiles.h"
#include "progression/PlayerLootManager.h"
#include "progression/TimeManager.h"
#include "progression/Timer.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// Holds the profiles that stand for the saved game and the two managers working on them. The
// managers keep references, so the profiles are declared first and the key manager last, which
// makes it the first to be destroyed.
class LootKeyManagerTest : public ProgressionFixture {
 protected:
  // Starts with these keys and this saved start, as a start-up would.
  LootKeyManager& Start(int keys, DateTime savedStart) {
    loots.Loots.Set("lootRuby", {"lootRuby", 0});
    loots.Loots.Set("lootCoin", {"lootCoin", 0});
    loots.Loots.Set("lootKey", {"lootKey", keys});
    keyProfile.NextKeyStartDate.Time = savedStart;
    lootManager = std::make_unique<PlayerLootManager>(
        loots, LootConfigs::Instance(), [this](LootEvents& e) { Record(e, changes); });
    // Created after the loot manager, which it uses, and it catches up on missed hours right here.
    // Changes made during that catch-up are already recorded, because the recorder was attached
    // when the loot manager was built.
    keyManager =
        std::make_unique<LootKeyManager>(keyProfile, *lootManager, TimeManager::Instance());
    return *keyManager;
  }
  int Keys() const { return loots.Loots.Find("lootKey")->Amount; }
  DateTime SavedStart() const { return keyProfile.NextKeyStartDate.Time; }
  // Returns -1 when no timer runs, a value the tests use to expect exactly that.
  float Remaining() const {
    const Timer* t = keyManager->KeyGenerationTimer();
    return t ? t->GetRemainingTimeSec() : -1;
  }

  LootProfiles loots;
  KeyProfile keyProfile;
  std::vector<LootChange> changes;
  std::unique_ptr<PlayerLootManager> lootManager;
  std::unique_ptr<LootKeyManager> keyManager;
};

}  // namespace

TEST_F(LootKeyManagerTest, SpendingFromAFullStockStartsAnHourAtOnce) {
  LootKeyManager& keys = Start(12, DateTime::MinValue());
  EXPECT_EQ(keys.KeyGenerationTimer(), nullptr);
  EXPECT_EQ(keys.GetRemainingTimeBeforeNextKey(), "");
  EXPECT_TRUE(keys.IsFull());
  EXPECT_EQ(keys.GetMaxCapacitySoft(), 12);
  EXPECT_EQ(keys.GetMaxCapacityHard(), 999);
  EXPECT_EQ(log->entries().size(), 0u);  // a full stock needs no start date

  ASSERT_TRUE(keys.ExpenseKey());
  // A recorded change holds the new amount first and then the difference.
  EXPECT_EQ(changes.back(), (LootChange{"lootKey", 11, -1, CurrencyReason::play}));
  EXPECT_EQ(SavedStart(), Now());
  ASSERT_NE(keys.KeyGenerationTimer(), nullptr);
  EXPECT_TRUE(TimeManager::Instance().IsRegistered(*keys.KeyGenerationTimer()));
  EXPECT_FLOAT_EQ(Remaining(), 3600);
  EXPECT_EQ(keys.GetRemainingTimeBeforeNextKey(), "+1 in 1h");
  clock->Advance(std::chrono::seconds(1));
  EXPECT_EQ(keys.GetRemainingTimeBeforeNextKey(), "+1 in 59m 59s");
  EXPECT_FALSE(keys.IsFull());
  // Counted against the soft limit: 12 - 11 = 1.
  EXPECT_EQ(keys.GetMissingAmount(), 1);
}

TEST_F(LootKeyManagerTest, StartUpCatchesUpWholeHoursFromTheSavedStart) {
  struct Case {
    const char* name;
    int keys;
    double savedHoursAgo;
    int expectedKeys;
    double expectedStartHoursAgo;  // NaN: no timer and the start unchanged
    float expectedRemaining;
  };
  const double kNone = std::nan("");
  const Case cases[] = {
      {"2.5 h ago with 9 keys", 9, 2.5, 11, 0.5, 1800},
      {"30 h ago with 3 keys", 3, 30, 12, kNone, -1},
      {"2.5 h ahead (clock turned back) with 5 keys", 5, -2.5, 5, 0.5, 1800},
      {"20 min ago with 11 keys", 11, 1.0 / 3, 11, 1.0 / 3, 2400},
      {"3 h ago with 11 keys: one key fills the stock", 11, 3, 12, kNone, -1},
  };
  // First case: 2.5 hours hold two whole ones, so 9 keys become 11, and the half hour left over
  // moves the start to 0.5 h ago with 1800 s to go. In the second, 30 hours are cut off at 12
  // keys. A start in the future adds no key and is moved to 0.5 h ago, so a clock that was turned
  // back cannot stall the refill for hours.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changes.clear();
    // The old key manager must go before Start replaces the loot manager it refers to.
    keyManager.reset();
    const DateTime saved = HoursFromNow(-c.savedHoursAgo);
    Start(c.keys, saved);
    EXPECT_EQ(Keys(), c.expectedKeys);
    EXPECT_FLOAT_EQ(Remaining(), c.expectedRemaining);
    if (std::isnan(c.expectedStartHoursAgo))
      EXPECT_EQ(SavedStart(), saved);
    else
      EXPECT_EQ(SavedStart(), HoursFromNow(-c.expectedStartHoursAgo));
    // All hours caught up arrive as one change, for example +2, not as one change per key.
    const int added = c.expectedKeys - c.keys;
    if (added > 0)
      EXPECT_EQ(changes, (std::vector<LootChange>{
                             {"lootKey", c.expectedKeys, added, CurrencyReason::keyGeneration}}));
    else
      EXPECT_TRUE(changes.empty());
  }
}

TEST_F(LootKeyManagerTest, AFinishedHourAddsAKeyAndTheNextHourStartsWhenItIsProcessed) {
  // 45 minutes of the hour have passed, which leaves 15 minutes, or 900 s.
  LootKeyManager& keys = Start(10, HoursFromNow(-0.75));
  ASSERT_FLOAT_EQ(Remaining(), 900);
  clock->Advance(std::chrono::minutes(20));  // 5 minutes past the end
  driver.Step();
  EXPECT_EQ(Keys(), 11);
  // The 5 minutes past the end are not credited: the new hour runs from the frame that handled the
  // old one, unlike the catch-up at start-up, which keeps the remainder.
  EXPECT_EQ(SavedStart(), Now());
  EXPECT_FLOAT_EQ(Remaining(), 3600);
  EXPECT_EQ(TimeManager::Instance().Count(), 1u);

  clock->Advance(std::chrono::hours(1));
  driver.Step();
  EXPECT_EQ(Keys(), 12);
  EXPECT_EQ(keys.KeyGenerationTimer(), nullptr);
  // Filling the stock during play resets the saved start, whereas a stock filled at start-up
  // leaves the old date in place.
  EXPECT_EQ(SavedStart(), DateTime::MinValue());
  EXPECT_EQ(TimeManager::Instance().Count(), 0u);
  driver.Step(3);
  EXPECT_EQ(Keys(), 12);
}

TEST_F(LootKeyManagerTest, RefillAndFullness) {
  LootKeyManager& keys = Start(4, HoursFromNow(-0.1));
  ASSERT_NE(keys.KeyGenerationTimer(), nullptr);
  keys.RefillKeys();
  EXPECT_EQ(Keys(), 12);
  EXPECT_EQ(changes.back(), (LootChange{"lootKey", 12, 8, CurrencyReason::keyGeneration}));
  EXPECT_EQ(keys.KeyGenerationTimer(), nullptr);  // reaching 12 stops the hour
  EXPECT_EQ(TimeManager::Instance().Count(), 0u);

  // Other sources may push the stock above the soft limit of 12.
  lootManager->Add("lootKey", 3, CurrencyReason::shop);
  EXPECT_EQ(Keys(), 15);
  const size_t heard = changes.size();
  keys.RefillKeys();
  // Above the limit a refill neither takes keys away nor reports a change.
  EXPECT_EQ(changes.size(), heard);
  EXPECT_TRUE(keys.IsFull());
  EXPECT_EQ(keys.GetMissingAmount(), 0);

  ASSERT_TRUE(lootManager->TryExpense("lootKey", 4, CurrencyReason::play));
  // 15 - 4 leaves 11, one short of full again.
  EXPECT_FALSE(keys.IsFull());  // 11
  EXPECT_TRUE(keys.CanExpense());
}

TEST_F(LootKeyManagerTest, AStalledStockWaitsForTheNextKeyChange) {
  // Below the limit a start date is expected. Without one the manager logs the problem and starts
  // no timer.
  LootKeyManager& keys = Start(5, DateTime::MinValue());
  EXPECT_TRUE(log->Contains("_keyProfile.NextKeyStartDate is set to min value.. issue here!"));
  EXPECT_EQ(keys.KeyGenerationTimer(), nullptr);
  // A change in the key amount that leaves the stock below 12 starts the hour, even when keys were
  // added.
  lootManager->Add("lootKey", 1, CurrencyReason::quest);
  ASSERT_NE(keys.KeyGenerationTimer(), nullptr);
  EXPECT_EQ(SavedStart(), Now());

  // The five keys from the start and the one just added.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(keys.ExpenseKey());
  EXPECT_FALSE(keys.CanExpense());
  EXPECT_FALSE(keys.ExpenseKey());
  EXPECT_EQ(SavedStart(), Now());  // the running hour goes on
}

TEST_F(LootKeyManagerTest, PauseMarksAndResumeBringsTheTimerUpToDate) {
  LootKeyManager& keys = Start(11, HoursFromNow(-0.5));
  keys.OnAppPause();
  // The second pause is only logged.
  keys.OnAppPause();
  EXPECT_TRUE(log->Contains("Game is already paused!?"));
  // In the background the running hour only ends at the first frame after the resume.
  clock->Advance(std::chrono::hours(3));
  keys.OnAppResume();
  // Resuming adds no key by itself.
  EXPECT_EQ(Keys(), 11);
  driver.Step();
  EXPECT_EQ(Keys(), 12);
  log->Clear();
  keys.OnAppResume();  // not paused: nothing
  // The first resume cleared the paused mark, so this pause is a regular one and logs nothing.
  keys.OnAppPause();
  EXPECT_EQ(log->entries().size(), 0u);
}

TEST_F(LootKeyManagerTest, OtherTimersAndOtherLootAreIgnored) {
  LootKeyManager& keys = Start(8, HoursFromNow(-0.5));
  const auto other = Timer::Create(HoursFromNow(-5), 1);
  // Shares the time manager with the key timer and runs out in the step below, so a handler that
  // did not check which timer had ended would add a key.
  TimeManager::Instance().Register(other);
  lootManager->Add("lootCoin", 10, CurrencyReason::quest);
  driver.Step();
  EXPECT_EQ(Keys(), 8);
  EXPECT_FLOAT_EQ(Remaining(), 1800);
  keyManager.reset();  // gone: its timer is no longer watched
  EXPECT_EQ(TimeManager::Instance().Count(), 0u);
  (void)keys;
}
