#include <gtest/gtest.h>

#include "foundation/tables/RewardConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using RewardConfigsTest = ConfigsFixture;

TEST_F(RewardConfigsTest, AddConfigReplacesInPlaceAndGetConfigRefusesEmptyIds) {
  RewardConfigs& table = RewardConfigs::Instance();
  const size_t before = table.configs().size();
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
  EXPECT_EQ(table.configs().Rows().back()->Id, "QuestCard1");
  EXPECT_EQ(table.GetConfig(""), nullptr);
  EXPECT_EQ(table.GetConfig("nothing"), nullptr);
  EXPECT_EQ(added, *table.GetConfig("QuestCard1"));
}

}  // namespace
