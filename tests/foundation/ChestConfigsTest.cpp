/*
 * Compares the built-in chest table with a second copy of its design and checks what building,
 * looking up and overriding do. Creating the chest table also appends rows to the reward table, so
 * the two are tested together and the order in which they are first used matters. Lookups hand out
 * the table's own rows or one shared invalid chest, which the cases prove by comparing addresses.
 * An override changes the type of rows that exist and adds none.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/ChestConfigs.h"
#include "foundation/tables/RewardConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using ChestConfigsTest = ConfigsFixture;

// The entries below are filled in by position, so a field added or moved here shifts the values of
// each of them.
struct ExpectedChest {
  const char* id;
  const char* name;
  ChestType type;
  int waitingTimeHour, max;
  std::vector<std::string> rewardIds;
  const char* skin;
  const char* priceLootId;
  int priceAmount;
};

// Compared with the table index by index, so the order is part of the expectation.
const std::vector<ExpectedChest> kChests = {
    {"chestTimedFree",
     "FREE CHEST",
     ChestType::TimedFree,
     4,
     1,
     {"rewardChestTimedFree", "rewardChestTimedFree2", "rewardChestTimedFree3"},
     "ChestMedium",
     "",
     0},
    {"chestPremium1",
     "PREMIUM CHEST",
     ChestType::Big,
     0,
     INT_MAX,
     {"rewardChestPremium11", "rewardChestPremium12A", "rewardChestPremium12B",
      "rewardChestPremium12C", "rewardChestPremium13"},
     "ChestBig",
     "lootRuby",
     750},
    {"chestPremium2",
     "PREMIUM CHEST",
     ChestType::Big,
     0,
     INT_MAX,
     {"rewardChestPremium21", "rewardChestPremium22A", "rewardChestPremium22B",
      "rewardChestPremium22C", "rewardChestPremium23"},
     "ChestBig",
     "lootRuby",
     2500},
};

// The chests' reward rows as designed: weight 0, chance 1, parameter 0, both amounts alike.
struct ExpectedReward {
  const char* id;
  RewardType type;
  const char* typeId;
  const char* subTypeId;
  int amount;
  bool card;
};

// Listed in the order the rows are appended: three for the free chest, then five for each premium
// chest, 13 in all. Chest reward ids refer to these rows by Id.
const std::vector<ExpectedReward> kRewards = {
    {"rewardChestTimedFree", RewardType::chestTimed, "", "", 1, false},
    {"rewardChestTimedFree2", RewardType::loot, "lootRuby", "", 10, false},
    {"rewardChestTimedFree3", RewardType::weapon, "", "", 1, true},
    {"rewardChestPremium11", RewardType::chestPremium1, "", "", 1, false},
    {"rewardChestPremium12A", RewardType::weapon, "", "Short", 3, true},
    {"rewardChestPremium12B", RewardType::weapon, "", "Medium", 3, true},
    {"rewardChestPremium12C", RewardType::weapon, "", "Long", 3, true},
    {"rewardChestPremium13", RewardType::hero, "", "", 3, true},
    {"rewardChestPremium21", RewardType::chestPremium2, "", "", 1, false},
    {"rewardChestPremium22A", RewardType::weapon, "", "Short", 15, true},
    {"rewardChestPremium22B", RewardType::weapon, "", "Medium", 15, true},
    {"rewardChestPremium22C", RewardType::weapon, "", "Long", 15, true},
    {"rewardChestPremium23", RewardType::hero, "", "", 15, true},
};

TEST_F(ChestConfigsTest, BuiltInChestsMatchTheDesignInTableOrder) {
  const ChestConfigs& table = ChestConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), configs);
  const auto rows = table.GetConfigs();
  // A fatal check, since the loop below indexes kChests by the table's size and would run past its
  // end if the table had more rows.
  ASSERT_EQ(rows.size(), kChests.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const ChestConfig& row = *rows[i];
    const ExpectedChest& e = kChests[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(row.Id, e.id);
    EXPECT_EQ(row.Name, e.name);
    EXPECT_EQ(row.ChestType, e.type);
    EXPECT_EQ(row.WaitingTimeHour, e.waitingTimeHour);
    EXPECT_EQ(row.Max, e.max);
    EXPECT_EQ(row.RewardIds, e.rewardIds);
    EXPECT_EQ(row.PrefabSkinName, e.skin);
    EXPECT_EQ(row.PriceLootId, e.priceLootId);
    EXPECT_EQ(row.PriceLootAmout, e.priceAmount);
    EXPECT_FALSE(row.IsContinuousTimer);
    EXPECT_TRUE(row.IsValid());
    // Equal addresses show that a lookup returns the very row that GetConfigs lists, not a copy.
    EXPECT_EQ(&table.GetConfig(e.id), &row);
  }
  // Compared as text: EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(ChestConfigs::CHEST_TIMEDFREE_ID, "chestTimedFree");
  EXPECT_STREQ(ChestConfigs::CHEST_PREMIUM_ID1, "chestPremium1");
  EXPECT_STREQ(ChestConfigs::CHEST_PREMIUM_ID2, "chestPremium2");
}

TEST_F(ChestConfigsTest, RewardIdConstants) {
  // Both sides are turned into vectors of std::string, so the constants are compared by content
  // and in order, and one check covers the whole set.
  EXPECT_EQ((std::vector<std::string>{
                ChestConfigs::REWARD_CHEST_TIMEDFREE_ID1, ChestConfigs::REWARD_CHEST_TIMEDFREE_ID2,
                ChestConfigs::REWARD_CHEST_TIMEDFREE_ID3, ChestConfigs::REWARD_CHEST_PREMIUM1_ID1,
                ChestConfigs::REWARD_CHEST_PREMIUM1_ID2A, ChestConfigs::REWARD_CHEST_PREMIUM1_ID2B,
                ChestConfigs::REWARD_CHEST_PREMIUM1_ID2C, ChestConfigs::REWARD_CHEST_PREMIUM1_ID3,
                ChestConfigs::REWARD_CHEST_PREMIUM2_ID1, ChestConfigs::REWARD_CHEST_PREMIUM2_ID2A,
                ChestConfigs::REWARD_CHEST_PREMIUM2_ID2B, ChestConfigs::REWARD_CHEST_PREMIUM2_ID2C,
                ChestConfigs::REWARD_CHEST_PREMIUM2_ID3}),
            (std::vector<std::string>{
                "rewardChestTimedFree", "rewardChestTimedFree2", "rewardChestTimedFree3",
                "rewardChestPremium11", "rewardChestPremium12A", "rewardChestPremium12B",
                "rewardChestPremium12C", "rewardChestPremium13", "rewardChestPremium21",
                "rewardChestPremium22A", "rewardChestPremium22B", "rewardChestPremium22C",
                "rewardChestPremium23"}));
}

TEST_F(ChestConfigsTest, BuildingTheChestsAppendsTheirRewardRows) {
  // Must be read before ChestConfigs is first used in this case, because building the chests adds
  // to the same table. The count goes from 42 to 42 + 13 = 55, and the chest rows start at index
  // 42.
  const size_t before = RewardConfigs::Instance().configs().size();
  ASSERT_EQ(before, 42u);
  ChestConfigs::Instance();
  const auto rows = RewardConfigs::Instance().configs().Rows();
  // Fatal, because the loop reads rows from before up to before + 12.
  ASSERT_EQ(rows.size(), before + kRewards.size());
  for (size_t i = 0; i < kRewards.size(); ++i) {
    const RewardConfig& row = *rows[before + i];
    const ExpectedReward& e = kRewards[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(row.Id, e.id);
    EXPECT_EQ(row.RewardType, e.type);
    EXPECT_EQ(row.RewardTypeId, e.typeId);
    EXPECT_EQ(row.RewardSubTypeId, e.subTypeId);
    EXPECT_EQ(row.AmountMin, e.amount);
    EXPECT_EQ(row.AmountMax, e.amount);
    EXPECT_EQ(row.Weight, 0);
    EXPECT_EQ(row.Percentage, 1.0f);
    EXPECT_EQ(row.ParamInt1, 0);
    EXPECT_EQ(row.IsCard, e.card);
  }
  // Every reward a chest grants is a row of the reward table.
  for (const ChestConfig* chest : ChestConfigs::Instance().GetConfigs())
    for (const std::string& id : chest->RewardIds)
      EXPECT_NE(RewardConfigs::Instance().GetConfig(id), nullptr) << id;
}

TEST_F(ChestConfigsTest, MissingIdsGiveTheInvalidChest) {
  const ChestConfigs& table = ChestConfigs::Instance();
  // An empty id, an id with no row and the invalid chest's own id all end at the same shared
  // object, so callers get a reference in each case and tell a miss by IsValid().
  for (const char* id : {"", "chestAds", "chestInvalid"})
    EXPECT_EQ(&table.GetConfig(id), &ChestConfig::Invalid) << id;
  const ChestConfig& none = ChestConfig::Invalid;
  EXPECT_EQ(none.Id, "chestInvalid");
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ(none.Name, "");
  EXPECT_EQ(none.ChestType, ChestType::Invalid);
  EXPECT_EQ(none.WaitingTimeHour, 0);
  EXPECT_EQ(none.Max, 0);
  EXPECT_TRUE(none.RewardIds.empty());
  EXPECT_EQ(none.PriceLootId, "");
  EXPECT_EQ(none.PriceLootAmout, 0);
  EXPECT_FALSE(none.IsContinuousTimer);
}

TEST_F(ChestConfigsTest, OverrideSetsTheTypeOnly) {
  ChestConfigs& table = ChestConfigs::Instance();
  log->Clear();
  // The type is matched without regard to case, so "small" gives Small, and a name that matches
  // nothing gives Invalid instead of keeping Big. Name and Max are in the text but are not taken
  // over. "chestAds" has no row to overwrite and is logged; the line feed at the end makes one
  // more row with an empty Id, hence the second entry, which ends after "overwrite ".
  table.LoadFromCSV(
      CSVFile("Id\tChestType\tName\tMax\n"
              "chestTimedFree\tsmall\tX\t9\n"
              "chestPremium2\tnonsense\tY\t9\n"
              "chestAds\tAds\t\t\n"));
  const ChestConfig& free = table.GetConfig("chestTimedFree");
  EXPECT_EQ(free.ChestType, ChestType::Small);
  EXPECT_EQ(free.Name, "FREE CHEST");
  EXPECT_EQ(free.Max, 1);
  EXPECT_EQ(table.GetConfig("chestPremium2").ChestType, ChestType::Invalid)
      << "a name that does not parse";
  EXPECT_EQ(table.GetConfig("chestPremium1").ChestType, ChestType::Big);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"[Chest] failed to overwrite chestAds",
                                                  "[Chest] failed to overwrite "}));
  log->Clear();
  // Without a ChestType column the getter warns once and its default does not parse as a type, so
  // a listed chest loses its type: chestPremium1 goes from Big to Invalid.
  table.LoadFromCSV(CSVFile("Id\nchestPremium1"));
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{"CSVReader.GetString() can't find header : ChestType"}));
  EXPECT_EQ(table.GetConfig("chestPremium1").ChestType, ChestType::Invalid);
  // Still three rows after both loads: the unknown "chestAds" was not added.
  EXPECT_EQ(table.GetConfigs().size(), 3u);
}

}  // namespace
