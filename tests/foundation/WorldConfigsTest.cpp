/*
 * Compares the built-in world and mission tables with hand-written expectations, then checks
 * look-ups and loading overrides from tab-separated text. The two tables are coupled: building the
 * world table also puts its unlock missions into the mission table, which is empty until then.
 * Tests that need mission rows therefore touch WorldConfigs::Instance() first. Failed look-ups
 * give a shared invalid row, recognised by its address. Tests that check messages from a load
 * clear the captured log just before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/MissionConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using WorldConfigsTest = ConfigsFixture;

// As designed; every price is in "lootCoin".
struct ExpectedWorld {
  const char* id;
  const char* title;
  int index, priceToUnlock, priceToPlay, increment, max;
  std::vector<std::string> missions;
};

// The order matters: rows are compared with this list position by position, and Index matches the
// position.
const std::vector<ExpectedWorld> kWorlds = {
    {"w00", "ENCHANTED FOREST", 0, 0, 1000, 100, 20000, {}},
    {"w01",
     "THE DUNGEON",
     1,
     5000,
     2000,
     200,
     40000,
     {"missionUnlockWorld01.01n", "missionUnlockWorld01.02n", "missionUnlockWorld01.03n"}},
    {"w02",
     "THE SWAMP",
     2,
     25000,
     4000,
     400,
     80000,
     {"missionUnlockWorld02.01", "missionUnlockWorld02.02", "missionUnlockWorld02.03"}},
};

// The unlock missions as designed: all kill missions with ParamInt1 0; empty means any.
struct ExpectedMission {
  const char* id;
  float objective;
  const char* monster;
  const char* weapon;
};

// Listed in the order in which the worlds name them, world 01 before world 02, because the rows
// are compared by position.
const std::vector<ExpectedMission> kMissions = {
    {"missionUnlockWorld01.01n", 75, "", ""},
    {"missionUnlockWorld01.02n", 15, "mushroom", "weapon01"},
    {"missionUnlockWorld01.03n", 10, "mushroom", "weapon02"},
    {"missionUnlockWorld02.01", 500, "", ""},
    {"missionUnlockWorld02.02", 10, "ghost", "weapon05"},
    {"missionUnlockWorld02.03", 20, "spider", "weapon06"},
};

TEST_F(WorldConfigsTest, BuiltInWorldsMatchTheDesignInTableOrder) {
  const WorldConfigs& table = WorldConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), configs);
  const auto rows = table.GetAllConfigs();
  ASSERT_EQ(rows.size(), kWorlds.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const WorldConfig& row = *rows[i];
    const ExpectedWorld& e = kWorlds[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(row.Id, e.id);
    EXPECT_EQ(row.Title, e.title);
    EXPECT_EQ(row.Index, e.index);
    EXPECT_EQ(row.PriceToUnlock, LootProfile::Create("lootCoin", e.priceToUnlock));
    EXPECT_EQ(row.PriceToPlay, LootProfile::Create("lootCoin", e.priceToPlay));
    EXPECT_EQ(row.PricePlayIncrement, e.increment);
    EXPECT_EQ(row.PriceAmountMax, e.max);
    EXPECT_EQ(row.MissionIdsToUnlock, e.missions);
    EXPECT_TRUE(row.IsValid());
    // Comparing addresses shows that a look-up by id gives the table's own row and not an equal
    // copy.
    EXPECT_EQ(&table.GetConfig(e.id), &row);
  }
  EXPECT_STREQ(WorldConfigs::DefaultWorldId, "w00");
}

TEST_F(WorldConfigsTest, BuildingTheWorldsAddsTheirUnlockMissions) {
  const MissionConfigs& missions = MissionConfigs::Instance();
  EXPECT_TRUE(missions.GetConfigs().empty()) << "the mission table has no rows of its own";
  // Called for its side effect alone: building the world table fills the mission table. The
  // reference taken above stays valid and sees the new rows, so the emptiness check has to come
  // before this call.
  WorldConfigs::Instance();
  const auto rows = missions.GetConfigs();
  ASSERT_EQ(rows.size(), kMissions.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const MissionConfig& row = *rows[i];
    const ExpectedMission& e = kMissions[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(row.Id, e.id);
    EXPECT_EQ(row.MissionType, MissionType::MonsterKill);
    EXPECT_EQ(row.Objective, e.objective);
    EXPECT_EQ(row.ParamStr1, e.monster);
    EXPECT_EQ(row.ParamStr2, e.weapon);
    EXPECT_EQ(row.ParamInt1, 0);
    EXPECT_EQ(&missions.GetConfig(e.id), &row);
  }
  // Every unlock mission a world names is a mission row.
  for (const WorldConfig* world : WorldConfigs::Instance().GetAllConfigs())
    for (const std::string& id : world->MissionIdsToUnlock)
      EXPECT_TRUE(missions.GetConfig(id).IsValid()) << id;
  // Neither building the tables nor the look-ups above may log anything, so a built-in mission id
  // that failed to resolve with a message would show here.
  EXPECT_EQ(log->entries().size(), 0u);
}

TEST_F(WorldConfigsTest, LookUpsNeverGiveNull) {
  const WorldConfigs& table = WorldConfigs::Instance();
  // The address is compared because equality of worlds looks at the id alone and would also accept
  // a copy.
  EXPECT_EQ(&table.GetConfig("w09"), &WorldConfig::Invalid);
  EXPECT_EQ(&table.GetConfig(""), &WorldConfig::Invalid);
  EXPECT_EQ(WorldConfig::Invalid.Id, "worldInvalid");
  EXPECT_FALSE(WorldConfig::Invalid.IsValid());
  EXPECT_EQ(WorldConfig::Invalid.Title, "");
  EXPECT_EQ(WorldConfig::Invalid.Index, 0);
  EXPECT_EQ(WorldConfig::Invalid.PriceToPlay, LootProfile{});
  EXPECT_EQ(WorldConfig::Invalid.PriceAmountMax, 0);
  EXPECT_TRUE(WorldConfig::Invalid.MissionIdsToUnlock.empty());

  struct Case {
    const char* id;
    const char* next;
  };
  // An id the table lacks counts as index 0, so its next world is "w01".
  for (const Case& c : {Case{"w00", "w01"}, Case{"w01", "w02"}, Case{"w02", "worldInvalid"},
                        Case{"w07", "w01"}, Case{"worldInvalid", "w01"}, Case{"", "w01"}})
    EXPECT_EQ(table.GetNextWorld(c.id).Id, c.next) << c.id;
}

TEST(WorldConfig, EqualityByIdOnly) {
  WorldConfig a;
  a.Id = "w01";
  a.Index = 1;
  WorldConfig b;
  b.Id = "w01";
  b.Index = 2;
  EXPECT_EQ(a, b);
  // Equal keys must hash alike or unordered containers would miss them, so the hash may not take
  // in Index, which differs here.
  EXPECT_EQ(std::hash<WorldConfig>{}(a), std::hash<WorldConfig>{}(b));
  EXPECT_FALSE(a == WorldConfig::Invalid);
}

using MissionConfigsTest = ConfigsFixture;

TEST_F(MissionConfigsTest, MissingIdsGiveTheInvalidRow) {
  MissionConfigs& table = MissionConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), configs);
  EXPECT_EQ(&table.GetConfig(""), &MissionConfig::Invalid);
  // This id exists once the worlds are built, so the test must not touch WorldConfigs before this
  // point.
  EXPECT_EQ(&table.GetConfig("missionUnlockWorld01.01n"), &MissionConfig::Invalid)
      << "no rows before the world table adds them";
  EXPECT_EQ(MissionConfig::Invalid.Id, "missionInvalid");
  EXPECT_FALSE(MissionConfig::Invalid.IsValid());
  EXPECT_EQ(MissionConfig::Invalid.MissionType, MissionType::None);
  EXPECT_EQ(MissionConfig::Invalid.Objective, 0);

  MissionConfig quest;
  quest.Id = "quest1";
  quest.Objective = 3;
  table.AddConfig(quest);
  quest.Objective = 4;
  table.AddConfig(quest);
  EXPECT_EQ(table.GetConfigs().size(), 1u) << "a row of the same id replaces the earlier one";
  EXPECT_EQ(table.GetConfig("quest1").Objective, 4);
}

TEST_F(MissionConfigsTest, OverrideChangesTheListedColumnsAndSkipsUnknownIdsSilently) {
  WorldConfigs::Instance();
  MissionConfigs& table = MissionConfigs::Instance();
  // Drops whatever building the tables logged, so the count at the end covers the load and the
  // look-ups after it.
  log->Clear();
  // The three rows cover different cases: a full change with one empty text cell, a type in
  // capitals with an empty number, and an id the table does not hold.
  table.LoadFromCSV(
      CSVFile("Id\tMissionType\tObjective\tParamStr1\tParamStr2\tParamInt1\n"
              "missionUnlockWorld01.02n\tnone\t20\t\tweapon03\t4\n"
              "missionUnlockWorld01.01n\tMONSTERKILL\t\tfrog\t\t\n"
              "missionUnlockWorld09.01\tMonsterKill\t1\tfrog\t\t0\n"));
  const MissionConfig& sword = table.GetConfig("missionUnlockWorld01.02n");
  EXPECT_EQ(sword.MissionType, MissionType::None);
  EXPECT_EQ(sword.Objective, 20);
  EXPECT_EQ(sword.ParamStr1, "") << "an empty cell gives the getter's default";
  EXPECT_EQ(sword.ParamStr2, "weapon03");
  EXPECT_EQ(sword.ParamInt1, 4);
  const MissionConfig& any = table.GetConfig("missionUnlockWorld01.01n");
  // The cell says "MONSTERKILL", so the type name is matched without regard to case.
  EXPECT_EQ(any.MissionType, MissionType::MonsterKill);
  // The built-in objective was 75. An empty number cell does not keep it but sets 0, so a row in
  // the text replaces the listed columns as a whole.
  EXPECT_EQ(any.Objective, 0);
  EXPECT_EQ(any.ParamStr1, "frog");
  EXPECT_EQ(table.GetConfig("missionUnlockWorld01.03n").Objective, 10) << "not named: kept";
  EXPECT_FALSE(table.GetConfig("missionUnlockWorld09.01").IsValid()) << "never added";
  EXPECT_EQ(table.GetConfigs().size(), 6u);
  EXPECT_EQ(log->entries().size(), 0u);
}

TEST_F(MissionConfigsTest, OverrideWithoutTheColumnsWarnsInColumnOrder) {
  WorldConfigs::Instance();
  MissionConfigs& table = MissionConfigs::Instance();
  log->Clear();
  // With just the Id column, the row is still matched and each missing column is reported once, in
  // the order the columns are read. ParamInt1 is read through the float getter, hence GetFloat in
  // its message.
  table.LoadFromCSV(CSVFile("Id\nmissionUnlockWorld02.02"));
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "CSVReader.GetString() can't find header : MissionType",
                            "CSVReader.GetFloat() can't find header : Objective",
                            "CSVReader.GetString() can't find header : ParamStr1",
                            "CSVReader.GetString() can't find header : ParamStr2",
                            "CSVReader.GetFloat() can't find header : ParamInt1",
                        }));
  const MissionConfig& ghost = table.GetConfig("missionUnlockWorld02.02");
  // The row was a "ghost" kill mission before. Missing columns overwrite it with defaults instead
  // of leaving it alone, so a text with too few columns wipes the rows it names.
  EXPECT_EQ(ghost.MissionType, MissionType::None);
  EXPECT_EQ(ghost.ParamStr1, "");

  log->Clear();
  table.LoadFromCSV(
      CSVFile("Id\tMissionType\tObjective\tParamStr1\tParamStr2\tParamInt1\n"
              "missionUnlockWorld02.01\tMonsterKill\t-3\t\t\t0\n"));
  // A negative objective is replaced by 0, not by the earlier 500, and the message names the
  // column, the mission and the refused value.
  EXPECT_EQ(table.GetConfig("missionUnlockWorld02.01").Objective, 0);
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{"[Mission] Failed to read 'Objective' of "
                                      "'missionUnlockWorld02.01': -3 is out of range, 0 used"}));
}

}  // namespace
