// A world's view over its row and saved record: play price, completion, the unlock missions and
// levels by position; and the world table's order.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "progression/Mission.h"
#include "progression/WorldData.h"
#include "progression/WorldProfiles.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

class WorldDataTest : public ProgressionFixture {
 protected:
  // Views are held through pointers, so a reference handed out earlier stays valid when the vector
  // grows. They share the one profile, so a change to it reaches the views of different worlds.
  WorldData& Make(const char* worldId) {
    views.push_back(
        std::make_unique<WorldData>(WorldConfigs::Instance().GetConfig(worldId), profile));
    return *views.back();
  }
  WorldProfile profile;
  std::vector<std::unique_ptr<WorldData>> views;
};

}  // namespace

// A battle adds a tenth of the world's starting price, up to 20 times that price. For w01, 189
// battles give 2000 + 189 x 200 = 39800, and 190 land exactly on the cap of 40000. At 2000000000
// battles in w00 the growth, 2000000000 x 100, is far beyond 32 bits, and the price must still be
// the cap.
TEST_F(WorldDataTest, ThePlayPriceGrowsPerBattleUpToItsCap) {
  struct Case {
    const char* world;
    int played;
    int price;
  };
  const Case cases[] = {{"w02", 0, 4000}, {"w02", 1, 4400},    {"w02", 300, 80000},
                        {"w01", 2, 2400}, {"w01", 189, 39800}, {"w01", 190, 40000},
                        {"w00", 0, 1000}, {"w00", 190, 20000}, {"w00", 2000000000, 20000}};
  for (const Case& k : cases) {
    profile.GamePlayed = k.played;
    const LootProfile price = Make(k.world).GetPlayPrice();
    EXPECT_EQ(price, LootProfile::Create("lootCoin", k.price)) << k.world << " after " << k.played;
  }
}

TEST_F(WorldDataTest, CompletionFollowsTheHighestWonLevel) {
  WorldData& forest = Make("w00");
  EXPECT_EQ(forest.GetLevelCount(), 15);
  // The share is the index over the last index, 7 / 14 = 0.5, so a first win at index 0 still
  // reads 0, and -1 is held at 0. The first entry names std::pair to give the list its element
  // type.
  for (const auto& [completed, share] : {std::pair{-1, 0.0f}, {0, 0.0f}, {7, 0.5f}, {14, 1.0f}}) {
    profile.LastCompletedLevelIndex = completed;
    EXPECT_FLOAT_EQ(forest.GetCompletion01(), share) << completed;
  }
  EXPECT_EQ(forest.GetLevelId(0), "w00L00");
  EXPECT_EQ(Make("w01").GetLevelId(14), "w01L14");
  EXPECT_EQ(Make("w02").GetLevelId(20), "");
  EXPECT_EQ(forest.GetLevelId(-1), "");
}

TEST_F(WorldDataTest, TheUnlockMissionsComeFromTheTableOverTheSavedRecords) {
  // A saved record keeps its progress and takes its objective from the table again; the
  // missing ones are added in the row's order.
  profile.Missions.push_back({"missionUnlockWorld01.02n", MissionType::MonsterKill, 3, 99, {}, {}});
  // Building the view is what fills in the profile: the saved objective of 99 gives way to the
  // table's 15, and two records are appended behind the saved one. The views keep the row's order,
  // so index 1 is the mission that is stored first.
  WorldData& dungeon = Make("w01");
  ASSERT_EQ(dungeon.UnlockMissions().size(), 3u);
  ASSERT_EQ(profile.Missions.size(), 3u);
  const char* order[] = {"missionUnlockWorld01.02n", "missionUnlockWorld01.01n",
                         "missionUnlockWorld01.03n"};
  auto saved = profile.Missions.begin();
  for (const char* id : order) EXPECT_EQ((saved++)->Id, id);
  EXPECT_FLOAT_EQ(profile.Missions.front().Objective, 15);
  EXPECT_FLOAT_EQ(profile.Missions.front().Progress, 3);
  EXPECT_EQ(dungeon.UnlockMissions()[0]->GetDescription(), "Beat 75 monsters");
  EXPECT_EQ(dungeon.UnlockMissions()[1]->GetProgressionText(), "3/15");

  // 75 of 75, 3 of 15, 0 of 10.
  dungeon.UnlockMissions()[0]->AddProgress(75);
  // The mean of the missions' own fractions, not of their summed counts: (75/75 + 3/15 + 0/10) / 3
  // = 0.4.
  EXPECT_FLOAT_EQ(dungeon.GetUnlockCompletion01(), (1 + 0.2f + 0) / 3);
  EXPECT_FLOAT_EQ(dungeon.GetUnlockCompletion01(), 0.4f);
  EXPECT_FALSE(dungeon.AreMissionsCompleted());
  dungeon.UnlockMissions()[1]->AddProgress(12);
  dungeon.UnlockMissions()[2]->AddProgress(10);
  EXPECT_TRUE(dungeon.AreMissionsCompleted());
  EXPECT_FLOAT_EQ(dungeon.GetUnlockCompletion01(), 1);
}

TEST_F(WorldDataTest, TheFirstWorldHasNoMissionsAndCountsAsDone) {
  WorldData& forest = Make("w00");
  EXPECT_TRUE(forest.UnlockMissions().empty());
  EXPECT_TRUE(profile.Missions.empty());
  EXPECT_TRUE(forest.AreMissionsCompleted());
  EXPECT_FLOAT_EQ(forest.GetUnlockCompletion01(), 1);  // no division by zero
}

TEST_F(WorldDataTest, TheNextWorldFollowsTheIndex) {
  const WorldConfigs& worlds = WorldConfigs::Instance();
  EXPECT_EQ(worlds.GetNextWorld("w00").Id, "w01");
  EXPECT_EQ(worlds.GetNextWorld("w01").Id, "w02");
  EXPECT_FALSE(worlds.GetNextWorld("w02").IsValid());
  // An unknown id answers as the first world does, so the result does not show that the id was
  // wrong; after the last world the row is invalid instead.
  EXPECT_EQ(worlds.GetNextWorld("worldInvalid").Id, "w01");
  EXPECT_EQ(worlds.GetNextWorld("w99").Id, "w01");
}
