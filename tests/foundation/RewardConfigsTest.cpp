/*
 * Checks how rows of the reward table are looked up, replaced in code and overridden from
 * tab-separated text. The tests work on the RewardConfigs singleton and expect its built-in rows
 * at the start, so changes made by one test must not reach the next. An override passes through a
 * CSVFile into LoadFromCSV, which finds rows by Id and writes the listed columns into them. The
 * override tests clear the log just before loading, because they compare the complete list of
 * messages, order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/RewardConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using RewardConfigsTest = ConfigsFixture;

TEST_F(RewardConfigsTest, AddConfigReplacesInPlaceAndGetConfigRefusesEmptyIds) {
  RewardConfigs& table = RewardConfigs::Instance();
  const size_t before = table.configs().size();
  // The pointer is kept across AddConfig to show that a replacement is written into the existing
  // row object and not into a new one.
  const RewardConfig* held = table.GetConfig("rewardEyeHit1");
  ASSERT_NE(held, nullptr);
  RewardConfig replacement;
  replacement.Id = "rewardEyeHit1";
  replacement.AmountMin = 1;
  replacement.AmountMax = 2;
  table.AddConfig(replacement);
  EXPECT_EQ(table.GetConfig("rewardEyeHit1"), held) << "readers keep a valid row";
  EXPECT_EQ(held->AmountMax, 2);
  EXPECT_EQ(table.configs().size(), before);

  RewardConfig added;
  added.Id = "QuestCard1";
  added.RewardType = RewardType::weapon;
  table.AddConfig(added);
  EXPECT_EQ(table.configs().size(), before + 1);
  // An unknown Id is appended, so rows keep their insertion order and the new one is last.
  EXPECT_EQ(table.configs().Rows().back()->Id, "QuestCard1");
  EXPECT_EQ(table.GetConfig(""), nullptr);
  EXPECT_EQ(table.GetConfig("nothing"), nullptr);
  EXPECT_EQ(added, *table.GetConfig("QuestCard1"));
}

}  // namespace

namespace {

TEST_F(RewardConfigsTest, OverrideChangesTheListedColumnsOnly) {
  RewardConfigs& table = RewardConfigs::Instance();
  log->Clear();
  // The text covers four cases: a full row, a row with an unknown type and empty cells, an Id the
  // table lacks, and the empty line after the last newline.
  table.LoadFromCSV(
      CSVFile("Id\tRewardType\tRewardTypeId\tAmountMin\tAmountMax\tWeight\tParamInt1\tPercentage\t"
              "RewardSubTypeId\tIsCard\n"
              "rewardChestDead2\tHERO\thero00\t2\t3\t4\t5\t0.5\tLong\tfalse\n"
              "rewardEyeHit2\tpotion\t\t\t\t\t\t\t\t\n"
              "rewardUnicornHit1\tloot\tlootCoin\t1\t1\t0\t0\t1\t\tfalse\n"));
  const RewardConfig& chest = *table.GetConfig("rewardChestDead2");
  EXPECT_EQ(chest.RewardType, RewardType::hero) << "names in any letter case";
  EXPECT_EQ(chest.RewardTypeId, "hero00");
  EXPECT_EQ(chest.AmountMin, 2);
  EXPECT_EQ(chest.AmountMax, 3);
  EXPECT_EQ(chest.Weight, 4);
  EXPECT_EQ(chest.ParamInt1, 5);
  EXPECT_FLOAT_EQ(chest.Percentage, 0.5f);
  EXPECT_EQ(chest.RewardSubTypeId, "") << "the sub-type is built in only";
  EXPECT_TRUE(chest.IsCard) << "the card flag is built in only";

  // Empty cells give the getters' defaults; a type that does not parse reads as loot.
  const RewardConfig& eye = *table.GetConfig("rewardEyeHit2");
  EXPECT_EQ(eye.RewardType, RewardType::loot);
  EXPECT_EQ(eye.RewardTypeId, "");
  EXPECT_EQ(eye.AmountMax, 0);
  EXPECT_EQ(eye.ParamInt1, 0);
  EXPECT_EQ(eye.Percentage, 0);

  // AddConfigReplacesInPlaceAndGetConfigRefusesEmptyIds sets this same value to 2, so the 38 holds
  // only if the table starts from its built-in rows here.
  EXPECT_EQ(table.GetConfig("rewardEyeHit1")->AmountMax, 38) << "rows not named keep values";
  EXPECT_EQ(table.GetConfig("rewardUnicornHit1"), nullptr) << "rows are never added";
  EXPECT_EQ(table.configs().size(), 42u);
  // The second message ends in an empty Id: the text closes with a newline, and the empty line
  // after it is read as one more row. The other override tests leave out that newline and get no
  // such message.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"[Reward] failed to overwrite rewardUnicornHit1",
                                                  "[Reward] failed to overwrite "}));
}

TEST_F(RewardConfigsTest, OverrideWithoutTheColumnsWarnsInColumnOrder) {
  RewardConfigs& table = RewardConfigs::Instance();
  log->Clear();
  table.LoadFromCSV(CSVFile("Id\nrewardFrogHit1"));
  const std::string f = "CSVReader.GetFloat() can't find header : ";
  // One warning per column that is read, strings first. The whole-number columns AmountMin,
  // AmountMax, Weight and ParamInt1 go through GetFloat too. No warning names RewardSubTypeId or
  // IsCard, since an override does not read them.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "CSVReader.GetString() can't find header : RewardType",
                            "CSVReader.GetString() can't find header : RewardTypeId",
                            f + "AmountMin",
                            f + "AmountMax",
                            f + "Weight",
                            f + "ParamInt1",
                            f + "Percentage",
                        }));
  const RewardConfig& frog = *table.GetConfig("rewardFrogHit1");
  // A missing column acts like an empty cell: the row is still overwritten, with defaults.
  EXPECT_EQ(frog.RewardTypeId, "");
  EXPECT_EQ(frog.AmountMin, 0);
}

TEST_F(RewardConfigsTest, OutOfRangeCellsAndRepeatedRows) {
  RewardConfigs& table = RewardConfigs::Instance();
  log->Clear();
  table.LoadFromCSV(
      CSVFile("Id\tRewardType\tRewardTypeId\tAmountMin\tAmountMax\tWeight\tParamInt1\tPercentage\n"
              "rewardMushroomHit2\tlife\t\t1\t1\t-1\t5\t2\n"
              "rewardMushroomHit1\tloot\tlootCoin\t1\t2\t0\t0\t1\n"
              "rewardMushroomHit1\tloot\tlootRuby\t3\t4\t0\t0\t1"));
  const RewardConfig& life = *table.GetConfig("rewardMushroomHit2");
  EXPECT_EQ(life.Weight, 0) << "a weight below 0 never enters the table";
  // A value out of range is replaced by 0, not moved to the nearest limit, so 2 does not become 1.
  // The other cells of the row are still taken.
  EXPECT_EQ(life.Percentage, 0);
  EXPECT_EQ(life.ParamInt1, 5);
  const RewardConfig& coins = *table.GetConfig("rewardMushroomHit1");
  EXPECT_EQ(coins.RewardTypeId, "lootRuby") << "the later row wins";
  EXPECT_EQ(coins.AmountMax, 4);
  // The range messages name the column and the Id. The repeated Id is reported as well, although
  // its later row is applied.
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{
                "[Reward] Failed to read 'Weight' of 'rewardMushroomHit2': -1 is out of range, 0 "
                "used",
                "[Reward] Failed to read 'Percentage' of 'rewardMushroomHit2': 2 is out of range, "
                "0 used",
                "[Reward] Duplicate row 'rewardMushroomHit1' in the table text: the later row "
                "replaces the earlier one",
            }));
}

}  // namespace
