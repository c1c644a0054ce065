/*
 * Checks how loot is granted, added, spent and capped in the player's profile, and how daily
 * counters start over. The fixture fills a profile record, builds the manager over it and collects
 * the changes it reports, so a test can compare the stored amount, the reported change and the
 * pushes that reached the wallet. The record must be filled first, because the manager makes its
 * starting grants while it is constructed. Only rubies are pushed, and not when their total came
 * from the server. The daily counters are tested apart, with an engine and clock of their own.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/tables/LootConfigs.h"
#include "progression/LootLimitProfiles.h"
#include "progression/LootLimitsManager.h"
#include "progression/LootProfiles.h"
#include "progression/PlayerLootManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

class LootTest : public ProgressionFixture {
 protected:
  // A manager over a profile holding these amounts (no new-account grants when they include
  // rubies, coins and keys), with its notifications recorded from construction on.
  PlayerLootManager& Manager(std::vector<LootProfile> held) {
    for (LootProfile& l : held) loots.Loots.Set(l.LootId, l);
    // The recorder goes in through the constructor because the starting grants are announced
    // there. A listener added afterwards would miss them.
    manager = std::make_unique<PlayerLootManager>(
        loots, LootConfigs::Instance(), [this](LootEvents& events) { Record(events, changes); });
    return *manager;
  }
  PlayerLootManager& Holding(int rubies, int coins = 0, int keys = 0) {
    return Manager({{"lootRuby", rubies}, {"lootCoin", coins}, {"lootKey", keys}});
  }
  // Returns -1 when the profile has no record of that kind, which tells an absent record from one
  // that holds zero.
  int Amount(const char* id) const {
    const LootProfile* l = loots.Loots.Find(id);
    return l ? l->Amount : -1;
  }

  LootProfiles loots;
  std::unique_ptr<PlayerLootManager> manager;
  std::vector<LootChange> changes;
};

constexpr int kMax = std::numeric_limits<int32_t>::max();

}  // namespace

TEST_F(LootTest, ANewProfileGetsItsStartingLootWithTwoNotificationsAndOnePush) {
  Manager({});
  EXPECT_EQ(Amount("lootRuby"), 100);
  EXPECT_EQ(Amount("lootCoin"), 0);
  EXPECT_EQ(Amount("lootKey"), 12);
  // Three records are made but only two changes are reported: the coins start at 0, and a grant of
  // nothing is silent. Of the two, only the rubies cause a push.
  EXPECT_EQ(changes, (std::vector<LootChange>{{"lootRuby", 100, 100, CurrencyReason::newAccount},
                                              {"lootKey", 12, 12, CurrencyReason::newAccount}}));
  EXPECT_EQ(Wallet().gemPushes(), 1);
  EXPECT_EQ(Wallet().lastGemTotal(), 100);
  // Records in grant order.
  std::vector<std::string> ids;
  for (const auto& [id, l] : loots.Loots) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"lootRuby", "lootCoin", "lootKey"}));
}

// What decides a grant is whether the record exists, not how much it holds. A player who spent all
// rubies must not receive the starting ones again at the next load.
TEST_F(LootTest, AStoredProfileGetsNoGrantsWhereItHasTheLootEvenAtZero) {
  Manager({{"lootRuby", 0}, {"lootKey", 3}});
  EXPECT_EQ(Amount("lootRuby"), 0);
  EXPECT_EQ(Amount("lootKey"), 3);
  EXPECT_EQ(Amount("lootCoin"), 0);  // the missing coin record is made, silently
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Wallet().gemPushes(), 0);  // loading pushes nothing
}

TEST_F(LootTest, AddIsCutToTheRoomLeftAndPushesRubies) {
  PlayerLootManager& m = Holding(999995, 10, 999);
  m.Add("lootRuby", 10, CurrencyReason::shop);
  EXPECT_EQ(Amount("lootRuby"), 999999);
  EXPECT_EQ(Wallet().lastGemTotal(), 999999);
  m.Add("lootKey", 5, CurrencyReason::keyGeneration);  // full: nothing at all
  m.Add("lootRuby", 1, CurrencyReason::shop);
  m.Add("lootCoin", -5, CurrencyReason::shop);
  m.Add("lootCoin", 0, CurrencyReason::shop);
  m.Add("lootCoin", 25, CurrencyReason::quest);
  // Each change holds the kind, the new total, the amount that really moved and the reason. Ten
  // rubies were asked for, but 999999 - 999995 = 4 fitted, so 4 is reported.
  EXPECT_EQ(changes, (std::vector<LootChange>{{"lootRuby", 999999, 4, CurrencyReason::shop},
                                              {"lootCoin", 35, 25, CurrencyReason::quest}}));
  EXPECT_EQ(Wallet().gemPushes(), 1);

  // A kind the loot table lacks has no cap below the largest amount.
  m.Add("lootSapphire", kMax, CurrencyReason::remoteReward);
  // One more would overflow the integer. The amount is already at its largest value, so the call
  // adds nothing and reports nothing.
  m.Add("lootSapphire", 1, CurrencyReason::remoteReward);
  EXPECT_EQ(Amount("lootSapphire"), kMax);
  EXPECT_EQ(changes.size(), 3u);

  LootProfiles set;
  set.Loots.Set("lootCoin", {"lootCoin", 5});
  set.Loots.Set("lootLife", {"lootLife", 2});
  // A set is added kind by kind under one reason: the coins go from 35 to 40, and the record for
  // lives is created on the way.
  m.Add(set, CurrencyReason::chestPremium);
  EXPECT_EQ(Amount("lootCoin"), 40);
  EXPECT_EQ(Amount("lootLife"), 2);
}

TEST_F(LootTest, TryExpenseSpendsWhatCanBePaidAndRefusesNegativeAmounts) {
  PlayerLootManager& m = Holding(100, 20);
  EXPECT_TRUE(m.TryExpense("lootRuby", 30, CurrencyReason::weaponRepair));
  EXPECT_EQ(Wallet().lastGemTotal(), 70);
  // With 20 coins held, a price of 21 is refused as a whole. Nothing is taken in part and no
  // change is reported.
  EXPECT_FALSE(m.TryExpense("lootCoin", 21, CurrencyReason::heroUpgrade));
  EXPECT_FALSE(m.TryExpense("lootCoin", -5, CurrencyReason::heroUpgrade));
  // Paying zero succeeds and is reported as a change of 0, unlike adding zero, which is silent.
  EXPECT_TRUE(m.TryExpense("lootCoin", 0, CurrencyReason::heroUpgrade));
  EXPECT_FALSE(m.TryExpense("lootLife", 1, CurrencyReason::gameOverContinue));
  EXPECT_EQ(Amount("lootCoin"), 20);
  EXPECT_EQ(changes, (std::vector<LootChange>{{"lootRuby", 70, -30, CurrencyReason::weaponRepair},
                                              {"lootCoin", 20, 0, CurrencyReason::heroUpgrade}}));
  EXPECT_TRUE(m.CanAfford("lootCoin", 20));
  EXPECT_FALSE(m.CanAfford("lootCoin", 21));
  EXPECT_TRUE(m.CanAfford("lootNothing", 0));
}

TEST_F(LootTest, SetGemsFollowsTheServerWithoutPushingBack) {
  PlayerLootManager& m = Holding(120);
  m.SetGems(120);
  EXPECT_TRUE(changes.empty());
  m.SetGems(0);
  m.SetGems(-5);  // read as 0: already held
  // The server's total is taken as it is, even above the table's cap of 999999.
  m.SetGems(kMax);
  EXPECT_EQ(changes, (std::vector<LootChange>{{"lootRuby", 0, -120, CurrencyReason::unknown},
                                              {"lootRuby", kMax, kMax, CurrencyReason::unknown}}));
  EXPECT_EQ(Wallet().gemPushes(), 0);
}

TEST_F(LootTest, ChangeGemsAddsWithoutTheCapButNeverOverflowsOrGoesBelowZero) {
  PlayerLootManager& m = Holding(999990);
  m.ChangeGems(50);
  // 999990 + 50 goes past the cap of 999999 that Add would have applied.
  EXPECT_EQ(Amount("lootRuby"), 1000040);
  EXPECT_EQ(Wallet().lastGemTotal(), 1000040);
  // The sum would overflow, so the total stops at the largest integer and the reported change is
  // only the part that fitted.
  m.ChangeGems(kMax);
  EXPECT_EQ(Amount("lootRuby"), kMax);
  m.ChangeGems(-kMax);
  // Already at zero, so nothing can be taken. The call still reports a change of 0 and pushes,
  // which makes four pushes for four calls.
  m.ChangeGems(-10);
  EXPECT_EQ(Amount("lootRuby"), 0);
  EXPECT_EQ(changes,
            (std::vector<LootChange>{{"lootRuby", 1000040, 50, CurrencyReason::unknown},
                                     {"lootRuby", kMax, kMax - 1000040, CurrencyReason::unknown},
                                     {"lootRuby", 0, -kMax, CurrencyReason::unknown},
                                     {"lootRuby", 0, 0, CurrencyReason::unknown}}));
  EXPECT_EQ(Wallet().gemPushes(), 4);
  EXPECT_EQ(Wallet().lastGemTotal(), 0);
}

TEST_F(LootTest, GetLootIsOneLiveViewPerKind) {
  PlayerLootManager& m = Holding(5, 7);
  LootData& coins = m.GetLoot("lootCoin");
  EXPECT_EQ(&m.GetLoot("lootCoin"), &coins);
  EXPECT_EQ(coins.Id(), "lootCoin");
  EXPECT_EQ(coins.Title(), "Coins");
  EXPECT_EQ(coins.AmountMax(), 999999);
  // The view was fetched before this call and shows 7 + 3 = 10 afterwards, so callers may hold on
  // to it and need not ask again.
  m.Add("lootCoin", 3, CurrencyReason::inGameDrop);
  EXPECT_EQ(coins.Amount(), 10);
  EXPECT_EQ(m.GetLoot("lootKey").AmountMax(), 999);
  EXPECT_EQ(m.GetLoot("lootLife").AmountMax(), 9999);
  EXPECT_EQ(m.GetLoot("lootItemBomb").AmountMax(), 10);
  // A first request makes a zero record for its id.
  LootData& odd = m.GetLoot("lootSapphire");
  EXPECT_EQ(odd.Title(), "");
  EXPECT_EQ(odd.AmountMax(), kMax);
  EXPECT_EQ(Amount("lootSapphire"), 0);
}

TEST(LootLimitsManager, KeepsOneCounterPerCappedKindAndStartsNewDays) {
  engine::Engine engine;
  // The clock must be set before the date is read. Its fixed start makes the day checked below
  // exact.
  engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(kStartTime));
  const DateTime today = DateTime::UtcNow().Date();
  LootLimitProfiles limits;
  limits.Loots.push_back({"lootCoin", 3, {today}});
  limits.Loots.push_back({"lootLife", 1, {today}});
  LootLimitsManager manager(limits);
  // The constructor drops the stored counters for coins and lives, which have no daily limit, and
  // creates the one for rubies at zero, starting today.
  ASSERT_EQ(limits.Loots.size(), 1u);
  EXPECT_EQ(limits.Loots.front().Id, "lootRuby");
  EXPECT_EQ(limits.Loots.front().Amount, 0);
  EXPECT_EQ(limits.Loots.front().TimeStart.Time, today);
  EXPECT_EQ(today.ToRoundTripString(), "2024-03-01T00:00:00.0000000Z");

  // A kind without a counter has no limit to reach.
  EXPECT_FALSE(manager.IsLimitReached("lootCoin"));
  limits.Loots.front().Amount = 50;
  EXPECT_TRUE(manager.IsLimitReached("lootRuby"));
  // A counter whose day is over starts the new one first.
  limits.Loots.front().TimeStart.Time = today.AddDays(-1);
  // Asking is not a plain read: it moves the counter to today and sets it to zero before
  // comparing, so yesterday's 50 no longer counts.
  EXPECT_FALSE(manager.IsLimitReached("lootRuby"));
  EXPECT_EQ(limits.Loots.front().Amount, 0);
  EXPECT_EQ(limits.Loots.front().TimeStart.Time, today);

  LootLimitProfiles stored;
  stored.Loots.push_back({"lootRuby", 7, {today.AddDays(-3)}});
  LootLimitsManager again(stored);
  ASSERT_EQ(stored.Loots.size(), 1u);
  EXPECT_EQ(stored.Loots.front().Amount, 7);  // kept until asked
}
