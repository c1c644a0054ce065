/*
 * Checks the built-in adventure level table against a second, hand-readable copy of the same data,
 * and then its look-ups, its handling of CSV overrides and the equality of its rows. The expected
 * rows are compared in table order, field by field, with number ranges and monster lists turned
 * into text first. Another test checks the rules that tie the worlds together, so a changed level
 * usually has to be changed in the table and in kExpected, and may break a rule there as well. The
 * fixture supplies the configs object and the log; the table itself is reached through its
 * Instance call.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

// The level table as designed, written the way the design sheet reads: monsters as "id weight"
// pairs, per-spawn counts and rings as "min to max".
struct ExpectedLevel {
  const char* id;
  const char* title;
  // Holds the entries in the table's order, including those with weight 0, since the whole text is
  // compared.
  const char* monsters;
  // Compared with MonsterPerWaveMin and MonsterPerWaveMax.
  const char* perSpawn;
  // Compared with the wave's SpawnLayerMin and SpawnLayerMax.
  const char* rings;
  int roundsBetweenSpawns;
  int maxMonster;
  int tokenObjective;
  // Compared exactly, without tolerance, so the literal must give the same float as the one in the
  // table.
  float monsterBoost;
  int damageToWeapon;
};

// The order counts: row i is compared with table row i, and its index within the world is i % 15,
// so each world needs its 15 rows in one block. Weights need not add up to 100; those of w02L03
// make 80 + 10 + 20 = 110.
const ExpectedLevel kExpected[] = {
    {"w00L00", "Level 1", "mushroom 100", "2 to 3", "2 to 2", 5, 3, 90, 1.0f, 1},
    {"w00L01", "Level 2", "mushroom 75 woodlog 25", "2 to 3", "3 to 4", 5, 3, 120, 1.1f, 1},
    {"w00L02", "Level 3", "mushroom 40 woodlog 30 acorn 30", "3 to 3", "5 to 5", 5, 4, 150, 1.2f,
     1},
    {"w00L03", "Level 4", "mushroom 50 woodlog 30 acorn 20", "3 to 3", "2 to 5", 5, 4, 180, 1.3f,
     1},
    {"w00L04", "Level 5", "mushroom 10 woodlog 20 acorn 70", "3 to 5", "2 to 5", 4, 4, 210, 1.9f,
     1},
    {"w00L05", "Level 6", "mushroom 80 woodlog 10 acorn 0 dragon 10", "5 to 6", "1 to 3", 5, 4, 240,
     1.4f, 2},
    {"w00L06", "Level 7", "mushroom 30 woodlog 10 acorn 0 dragon 50 strawberry 10", "2 to 3",
     "2 to 4", 4, 4, 270, 1.5f, 2},
    {"w00L07", "Level 8", "mushroom 0 woodlog 50 acorn 20 dragon 10 strawberry 20", "3 to 4",
     "1 to 3", 4, 5, 300, 1.6f, 2},
    {"w00L08", "Level 9", "mushroom 10 woodlog 15 acorn 60 dragon 15", "3 to 4", "1 to 3", 3, 5,
     330, 1.7f, 2},
    {"w00L09", "Level 10", "mushroom 30 woodlog 25 acorn 30 dragon 15", "4 to 5", "1 to 4", 3, 5,
     360, 2.4f, 2},
    {"w00L10", "Level 11", "mushroom 90 strawberry 10", "3 to 5", "5 to 5", 4, 5, 390, 1.8f, 3},
    {"w00L11", "Level 12", "mushroom 35 woodlog 35 acorn 10 strawberry 20", "3 to 5", "2 to 3", 3,
     5, 420, 1.9f, 3},
    {"w00L12", "Level 13", "mushroom 0 woodlog 0 acorn 80 dragon 10 strawberry 10", "4 to 5",
     "2 to 3", 3, 6, 450, 2.0f, 3},
    {"w00L13", "Level 14", "mushroom 80 woodlog 5 acorn 5 dragon 5 strawberry 5", "3 to 6",
     "2 to 2", 2, 7, 480, 2.1f, 3},
    {"w00L14", "Level 15", "mushroom 15 woodlog 15 acorn 25 dragon 10 strawberry 35", "6 to 6",
     "4 to 4", 9, 8, 510, 2.9f, 3},
    {"w01L00", "Level 1", "skeleton 100 spider 0 ghost 0 snake 0 eye 0", "2 to 3", "1 to 2", 5, 4,
     90, 1.0f, 1},
    {"w01L01", "Level 2", "skeleton 60 spider 0 ghost 40 snake 0 eye 0", "2 to 3", "3 to 4", 5, 4,
     120, 1.1f, 1},
    {"w01L02", "Level 3", "skeleton 75 spider 25 ghost 0 snake 0 eye 0", "3 to 3", "3 to 5", 5, 5,
     150, 1.2f, 1},
    {"w01L03", "Level 4", "skeleton 0 spider 70 ghost 20 snake 10 eye 0", "3 to 3", "2 to 4", 5, 4,
     180, 1.3f, 1},
    {"w01L04", "Level 5", "skeleton 30 spider 0 ghost 20 snake 50 eye 0", "3 to 5", "2 to 3", 4, 5,
     210, 1.9f, 1},
    {"w01L05", "Level 6", "skeleton 65 spider 0 ghost 0 snake 10 eye 25", "5 to 6", "1 to 3", 5, 6,
     240, 1.4f, 2},
    {"w01L06", "Level 7", "skeleton 40 spider 20 ghost 20 snake 20 eye 0", "2 to 3", "4 to 5", 4, 6,
     270, 1.5f, 2},
    {"w01L07", "Level 8", "skeleton 20 spider 50 ghost 0 snake 20 eye 10", "3 to 4", "1 to 2", 4, 7,
     300, 1.6f, 2},
    {"w01L08", "Level 9", "skeleton 0 spider 0 ghost 35 snake 45 eye 20", "3 to 4", "1 to 3", 3, 7,
     330, 1.7f, 2},
    {"w01L09", "Level 10", "skeleton 10 spider 0 ghost 50 snake 10 eye 30", "4 to 5", "1 to 4", 3,
     7, 360, 2.4f, 2},
    {"w01L10", "Level 11", "skeleton 0 spider 15 ghost 0 snake 75 eye 10", "3 to 5", "5 to 5", 4, 7,
     390, 1.8f, 3},
    {"w01L11", "Level 12", "skeleton 35 spider 35 ghost 10 snake 20 eye 0", "3 to 5", "2 to 3", 3,
     7, 420, 1.9f, 3},
    {"w01L12", "Level 13", "skeleton 0 spider 0 ghost 80 snake 10 eye 10", "4 to 5", "2 to 3", 3, 8,
     450, 2.0f, 3},
    {"w01L13", "Level 14", "skeleton 80 spider 5 ghost 5 snake 5 eye 5", "3 to 6", "2 to 2", 2, 9,
     480, 2.1f, 3},
    {"w01L14", "Level 15", "skeleton 15 spider 15 ghost 25 snake 35 eye 10", "6 to 6", "4 to 4", 9,
     10, 510, 2.9f, 3},
    {"w02L00", "Level 1", "fishman 0 leech 0 salamander 100 mushroomToxic 0 frog 0", "2 to 3",
     "1 to 2", 5, 4, 90, 1.0f, 1},
    {"w02L01", "Level 2", "fishman 60 leech 0 salamander 40 mushroomToxic 0 frog 0", "2 to 3",
     "3 to 4", 5, 4, 120, 1.1f, 1},
    {"w02L02", "Level 3", "fishman 25 leech 50 salamander 25 mushroomToxic 0 frog 0", "3 to 3",
     "3 to 5", 5, 5, 150, 1.2f, 1},
    {"w02L03", "Level 4", "fishman 80 leech 10 salamander 20 mushroomToxic 0 frog 0", "3 to 3",
     "2 to 4", 5, 5, 180, 1.3f, 1},
    {"w02L04", "Level 5", "fishman 30 leech 70 salamander 0 mushroomToxic 0 frog 0", "3 to 5",
     "2 to 2", 4, 5, 210, 1.9f, 1},
    {"w02L05", "Level 6", "fishman 25 leech 20 salamander 20 mushroomToxic 35 frog 0", "5 to 6",
     "1 to 3", 5, 6, 240, 1.4f, 2},
    {"w02L06", "Level 7", "fishman 0 leech 0 salamander 0 mushroomToxic 30 frog 70", "2 to 3",
     "4 to 5", 4, 6, 270, 1.5f, 2},
    {"w02L07", "Level 8", "fishman 30 leech 50 salamander 0 mushroomToxic 20 frog 0", "3 to 4",
     "1 to 3", 4, 7, 300, 1.6f, 2},
    {"w02L08", "Level 9", "fishman 20 leech 0 salamander 50 mushroomToxic 20 frog 10", "3 to 4",
     "1 to 3", 3, 7, 330, 1.7f, 2},
    {"w02L09", "Level 10", "fishman 50 leech 10 salamander 30 mushroomToxic 0 frog 10", "4 to 5",
     "1 to 4", 3, 7, 360, 2.4f, 2},
    {"w02L10", "Level 11", "fishman 0 leech 0 salamander 15 mushroomToxic 75 frog 10", "3 to 5",
     "5 to 5", 4, 7, 390, 1.8f, 3},
    {"w02L11", "Level 12", "fishman 0 leech 35 salamander 10 mushroomToxic 20 frog 35", "3 to 5",
     "2 to 3", 3, 7, 420, 1.9f, 3},
    {"w02L12", "Level 13", "fishman 80 leech 10 salamander 0 mushroomToxic 10 frog 0", "4 to 5",
     "2 to 3", 3, 8, 450, 2.0f, 3},
    {"w02L13", "Level 14", "fishman 80 leech 5 salamander 5 mushroomToxic 5 frog 5", "3 to 6",
     "2 to 2", 2, 9, 480, 2.1f, 3},
    {"w02L14", "Level 15", "fishman 15 leech 15 salamander 25 mushroomToxic 35 frog 10", "6 to 6",
     "4 to 4", 9, 10, 510, 2.9f, 3},
};

// Writes the list in stored order as "id weight" pairs, such as "mushroom 75 woodlog 25", to match
// ExpectedLevel. The wave must have a monster list, as the pointer is followed unchecked; an empty
// list gives an empty text.
std::string MonstersText(const WaveConfig& wave) {
  std::string text;
  for (const auto& entry : wave.Monsters->Items()) {
    if (!text.empty()) text += " ";
    text += entry.Item.MonsterId + " " + std::to_string(entry.Weight);
  }
  return text;
}

// Span(2, 3) gives "2 to 3", the form used in kExpected.
std::string Span(int a, int b) { return std::to_string(a) + " to " + std::to_string(b); }

using AdventureLevelConfigsTest = ConfigsFixture;

TEST_F(AdventureLevelConfigsTest, BuiltInRowsMatchTheDesignInTableOrder) {
  const AdventureLevelConfigs& table = AdventureLevelConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), configs);
  const auto rows = table.configs().Rows();
  // Stops the test on a different row count, since the loop below indexes kExpected by table row.
  ASSERT_EQ(rows.size(), std::size(kExpected));
  for (size_t i = 0; i < rows.size(); ++i) {
    const AdventureLevelConfig& row = *rows[i];
    const ExpectedLevel& e = kExpected[i];
    // Adds the level id to any failure in this pass, as the checks themselves do not say which row
    // they are on.
    SCOPED_TRACE(e.id);
    EXPECT_EQ(row.Id, e.id);
    // The world is the first three characters of the id: "w01L04" belongs to "w01".
    EXPECT_EQ(row.WorldId, std::string(e.id).substr(0, 3));
    EXPECT_EQ(row.Title, e.title);
    // Counting starts again in each world: table row 16 is w01L01 and has index 1.
    EXPECT_EQ(row.Index, static_cast<int>(i % 15));
    // Must stop the test when it fails, because Waves[0] is read next.
    ASSERT_EQ(row.Waves.size(), 1u);
    const WaveConfig& wave = row.Waves[0];
    EXPECT_EQ(wave.Type, WaveType::Monsters);
    EXPECT_EQ(MonstersText(wave), e.monsters);
    // No monster has layer bounds of its own: both are -1, and the range stands on the wave.
    for (const auto& entry : wave.Monsters->Items()) {
      EXPECT_EQ(entry.Item.SpawnLayerMin, -1);
      EXPECT_EQ(entry.Item.SpawnLayerMax, -1);
    }
    EXPECT_EQ(Span(wave.MonsterPerWaveMin, wave.MonsterPerWaveMax), e.perSpawn);
    EXPECT_EQ(Span(wave.SpawnLayerMin, wave.SpawnLayerMax), e.rings);
    EXPECT_EQ(wave.RoundCountBetweenWave, e.roundsBetweenSpawns);
    EXPECT_EQ(wave.MaxMonster, e.maxMonster);
    EXPECT_EQ(wave.TokenObjective, e.tokenObjective);
    EXPECT_EQ(wave.MonsterBoost, e.monsterBoost);
    EXPECT_EQ(wave.DamageToWeapon, e.damageToWeapon);
    // The only wave is of type Monsters, so there is no boss to find.
    EXPECT_EQ(row.GetLastBossIndex(), -1);
  }
}

TEST_F(AdventureLevelConfigsTest, PatternsHoldAcrossWorlds) {
  const AdventureLevelConfigs& table = AdventureLevelConfigs::Instance();
  // The boost climbs by 0.1 but jumps at every fifth level (1.9, 2.4, 2.9) and drops back after
  // it, so it is listed here and not computed.
  const float boosts[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.9f, 1.4f, 1.5f, 1.6f,
                          1.7f, 2.4f, 1.8f, 1.9f, 2.0f, 2.1f, 2.9f};
  for (const char* world : {"w00", "w01", "w02"}) {
    const auto rows = table.GetConfigs(world);
    ASSERT_EQ(rows.size(), 15u) << world;
    for (int i = 0; i < 15; ++i) {
      const WaveConfig& wave = rows[static_cast<size_t>(i)]->Waves[0];
      // The rows are pointers into the table, so this reference stays valid after the returned
      // vector is gone. For w00 the row is compared with itself.
      const WaveConfig& first = table.GetConfigs("w00")[static_cast<size_t>(i)]->Waves[0];
      // Runs from 90 at the first level to 90 + 30 * 14 = 510 at the last.
      EXPECT_EQ(wave.TokenObjective, 90 + 30 * i) << world << " " << i;
      // Integer division gives steps of five levels: 1 for indices 0 to 4, 2 for 5 to 9, 3 for 10
      // to 14.
      EXPECT_EQ(wave.DamageToWeapon, 1 + i / 5) << world << " " << i;
      EXPECT_EQ(wave.MonsterBoost, boosts[i]) << world << " " << i;
      EXPECT_EQ(wave.MonsterPerWaveMin, first.MonsterPerWaveMin) << world << " " << i;
      EXPECT_EQ(wave.MonsterPerWaveMax, first.MonsterPerWaveMax) << world << " " << i;
      EXPECT_EQ(wave.RoundCountBetweenWave, first.RoundCountBetweenWave) << world << " " << i;
    }
  }
}

TEST_F(AdventureLevelConfigsTest, LookUps) {
  const AdventureLevelConfigs& table = AdventureLevelConfigs::Instance();
  const AdventureLevelConfig* first = table.GetDefaultConfig();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Id, "w00L00");
  EXPECT_EQ(first->WorldId, "w00");
  EXPECT_EQ(first->Title, "Level 1");
  EXPECT_EQ(first->Index, 0);
  // An unknown id gives null, not the default level.
  EXPECT_EQ(table.GetConfig("w03L00"), nullptr);

  std::vector<std::string> ids;
  for (const auto* row : table.GetConfigs("w01")) ids.push_back(row->Id);
  std::vector<std::string> expected;
  // Level numbers have two digits, so a zero is put in below 10: w01L09, then w01L10.
  for (int i = 0; i < 15; ++i) expected.push_back((i < 10 ? "w01L0" : "w01L") + std::to_string(i));
  EXPECT_EQ(ids, expected);
  // An unknown world gives an empty list.
  EXPECT_TRUE(table.GetConfigs("w09").empty());

  struct Case {
    const char* world;
    int index;
    const char* expected;  // null: none
  };
  // The index counts within the world, so 14 is the last valid one. Below 0, past the end or in an
  // unknown world the result is null; it does not run on into a neighbouring world.
  for (const Case& c :
       {Case{"w02", 14, "w02L14"}, Case{"w02", 15, nullptr}, Case{"w02", 60, nullptr},
        Case{"w00", -1, nullptr}, Case{"w01", 0, "w01L00"}, Case{"w09", 3, nullptr}}) {
    const AdventureLevelConfig* row = table.GetConfigByIndex(c.world, c.index);
    // The message after EXPECT_EQ is only evaluated on failure, when the row is not null, so
    // reading its Id there is fine.
    if (c.expected)
      EXPECT_TRUE(row && row->Id == c.expected)
          << c.world << " " << c.index << " gave " << (row ? row->Id : "none");
    else
      EXPECT_EQ(row, nullptr) << c.world << " " << c.index << " gave " << row->Id;
  }
}

TEST_F(AdventureLevelConfigsTest, MonsterIdsAndBoostsOfAWorld) {
  const AdventureLevelConfigs& table = AdventureLevelConfigs::Instance();
  // Each id is listed once, in order of first appearance: dragon first occurs in w00L05 and
  // strawberry in w00L06.
  EXPECT_EQ(table.GetMonsterIds("w00"),
            (std::vector<std::string>{"mushroom", "woodlog", "acorn", "dragon", "strawberry"}));
  // Entries with weight 0 count as well. The first level names all five in this order; without the
  // zero weights, ghost (w01L01) would come before spider (w01L02).
  EXPECT_EQ(table.GetMonsterIds("w01"),
            (std::vector<std::string>{"skeleton", "spider", "ghost", "snake", "eye"}));
  EXPECT_EQ(table.GetMonsterIds("w02"),
            (std::vector<std::string>{"fishman", "leech", "salamander", "mushroomToxic", "frog"}));
  EXPECT_TRUE(table.GetMonsterIds("w07").empty());
  // The given index is included, so 4 returns five boosts, and -1 returns none.
  EXPECT_EQ(table.GetMonsterBoosts("w00", 4), (std::vector<float>{1.0f, 1.1f, 1.2f, 1.3f, 1.9f}));
  EXPECT_TRUE(table.GetMonsterBoosts("w00", -1).empty());
}

// Copying a wave copies the pointer, not the list behind it, so a change made to the list through
// one copy would show in the others.
TEST_F(AdventureLevelConfigsTest, CopiesOfAWaveShareTheMonsterList) {
  const AdventureLevelConfigs& table = AdventureLevelConfigs::Instance();
  const WaveConfig copy = table.GetConfig("w00L05")->Waves[0];
  EXPECT_EQ(copy.Monsters.get(), table.GetConfig("w00L05")->Waves[0].Monsters.get());
}

TEST_F(AdventureLevelConfigsTest, OverrideOnlyLogs) {
  AdventureLevelConfigs& table = AdventureLevelConfigs::Instance();
  // Drops earlier entries so that the two expected below can be counted exactly.
  log->Clear();
  // One row names an existing level and one an unknown level. The first gets no log entry of its
  // own and the second a warning, which comes after the message of completion.
  table.LoadFromCSV(CSVFile("Id\tMaxMonster\nw00L03\t99\nw05L00\t1"));
  ASSERT_EQ(log->entries().size(), 2u);
  EXPECT_EQ(log->entries()[0].text, "Override completed. AdventureLevelConfig");
  EXPECT_EQ(log->entries()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log->entries()[1].text, "[Level] failed to overwrite w05L00");
  EXPECT_EQ(log->entries()[1].level, engine::LogLevel::Warning);
  // The value 99 from the CSV is not taken over, and the unknown level is not added: the table
  // keeps 3 * 15 = 45 rows.
  EXPECT_EQ(table.GetConfig("w00L03")->Waves[0].MaxMonster, 4);
  EXPECT_EQ(table.configs().size(), 45u);
}

// The first two rows share only their id and the lack of waves; world, title and index differ and
// do not count. Equal rows must also hash alike, or unordered containers would keep both.
TEST(AdventureLevelConfig, EqualityAndHashByIdAndBossIndex) {
  AdventureLevelConfig a{"w00L01", "w00", "Level 2", 1, {}};
  AdventureLevelConfig b{"w00L01", "w09", "Other", 7, {}};
  AdventureLevelConfig c{"w00L02", "w00", "Level 3", 2, {}};
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<AdventureLevelConfig>{}(a), std::hash<AdventureLevelConfig>{}(b));
  EXPECT_FALSE(a == c);
  EXPECT_EQ(a.GetLastBossIndex(), -1);
  WaveConfig boss;
  boss.Type = WaveType::Boss;
  // Bosses stand at 0 and 2, and the later one is wanted; the default waves around them do not
  // count as bosses.
  a.Waves = {boss, WaveConfig{}, boss, WaveConfig{}};
  EXPECT_EQ(a.GetLastBossIndex(), 2);
}

}  // namespace
