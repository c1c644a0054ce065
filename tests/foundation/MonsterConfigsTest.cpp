/*
 * Compares the built-in monster and reward tables with hand-written expected rows, then checks how
 * a tab-separated override changes monsters and how the text helpers parse lists, steps and enum
 * names. The two tables fill each other while being set up: whichever is asked for first brings
 * the other into being, and that order decides where the monsters' reward rows land. One shared
 * checker therefore serves both starting orders. The fixture supplies configs, the parent object
 * of the tables, and log, the captured messages. Expected rows are matched by position, so table
 * order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/MonsterConfigs.h"
#include "foundation/tables/MovePattern.h"
#include "foundation/tables/RewardConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using MonsterConfigsTest = ConfigsFixture;

// id, name, damage, HP, type, element, weapon, miss, attack every, life, attempts, token,
// hit rewards, death rewards, forward, backward: as designed.
struct ExpectedMonster {
  // The id tells rows apart; the name cannot, since the six chest kinds are all called CHEST.
  const char* id;
  const char* name;
  int damageMin, damageMax, hp;
  MonsterType type;
  Element element;
  WeaponType weapon;
  float missRate;
  // Rows are filled by position, so dragon's 3, 7, 1, 50 mean an attack every 3 rounds, a life of
  // 7, 1 attempt and a token value of 50.
  int attackEachRoundCount, lifeDurationRoundCount, attackAttemptCountMax, tokenValue;
  std::vector<std::string> hit, dead;
  // Compared as raw text, so letter case counts: mushroom has Center where skeleton has center,
  // although both parse to the same step.
  const char* forward;
  const char* backward;
};

const MonsterType N = MonsterType::monsterNormal;
// The S rows are the six chest kinds, each with zero damage, no element and no weapon.
const MonsterType S = MonsterType::monsterStatic;

// Row i is checked against row i of the table, so a new kind goes in at its table position, and
// the counts of 21 in the tests below change with it.
const std::vector<ExpectedMonster> kMonsters = {
    {"mushroom",
     "MAGIC MUSHROOM",
     10,
     16,
     20,
     N,
     Element::A,
     WeaponType::Melee,
     0,
     0,
     10,
     3,
     10,
     {"rewardMushroomHit1", "rewardMushroomHit2"},
     {},
     "Center",
     "Back"},
    {"woodlog",
     "WOODLOG",
     14,
     22,
     35,
     N,
     Element::A,
     WeaponType::Melee,
     0,
     0,
     10,
     3,
     20,
     {"rewardWoodlogHit1", "rewardWoodlogHit2"},
     {},
     "Right,Right,Right,Skip,Center,Center",
     "Back,Back"},
    {"acorn",
     "ACORN",
     10,
     28,
     52,
     N,
     Element::A,
     WeaponType::Melee,
     0,
     0,
     9,
     2,
     40,
     {"rewardAcornHit1", "rewardAcornHit2"},
     {},
     "Left,Skip,Center,Center,Center",
     "Back,Back"},
    {"chest",
     "CHEST",
     0,
     0,
     15,
     S,
     Element::None,
     WeaponType::None,
     0,
     0,
     7,
     0,
     0,
     {},
     {"rewardChestDead1", "rewardChestDead2", "rewardChestDead3"},
     "None",
     "None"},
    {"chestLocked",
     "CHEST",
     0,
     0,
     1,
     S,
     Element::None,
     WeaponType::None,
     0,
     0,
     7,
     0,
     0,
     {},
     {},
     "None",
     "None"},
    {"chestPub",
     "CHEST",
     0,
     0,
     1,
     S,
     Element::None,
     WeaponType::None,
     0,
     0,
     0,
     0,
     0,
     {},
     {"rewardChestSmallDead"},
     "None",
     "None"},
    {"chestSmall",
     "CHEST",
     0,
     0,
     30,
     S,
     Element::None,
     WeaponType::None,
     0,
     0,
     4,
     0,
     0,
     {},
     {"rewardChestSmallDead"},
     "None",
     "None"},
    {"chestMedium",
     "CHEST",
     0,
     0,
     50,
     S,
     Element::None,
     WeaponType::None,
     0,
     0,
     4,
     0,
     0,
     {},
     {"rewardChestMediumDead"},
     "None",
     "None"},
    {"chestBig",
     "CHEST",
     0,
     0,
     90,
     S,
     Element::None,
     WeaponType::None,
     0,
     0,
     3,
     0,
     0,
     {},
     {"rewardChestBigDead"},
     "None",
     "None"},
    {"strawberry",
     "STRAWBERRY",
     16,
     18,
     65,
     N,
     Element::D,
     WeaponType::Melee,
     0,
     0,
     8,
     2,
     30,
     {"rewardStrawberryHit1", "rewardStrawberryHit2"},
     {},
     "Center,Center,Left,Skip,Right,Center,Center",
     "Back,Back,Right,Skip,Back,Back,Left"},
    {"dragon",
     "DRAGON",
     16,
     44,
     86,
     N,
     Element::B,
     WeaponType::Fireball,
     0.05f,
     3,
     7,
     1,
     50,
     {"rewardDragonHit1", "rewardDragonHit2"},
     {},
     "Left,Skip,Center,Skip,Left",
     "Back,Back"},
    {"skeleton",
     "SKELETON",
     15,
     24,
     30,
     N,
     Element::B,
     WeaponType::Melee,
     0,
     0,
     10,
     3,
     30,
     {"rewardSkeletonHit1", "rewardSkeletonHit2"},
     {},
     "center,center",
     "back,back"},
    {"snake",
     "SNAKE",
     24,
     66,
     129,
     N,
     Element::D,
     WeaponType::Melee,
     0,
     0,
     10,
     1,
     30,
     {"rewardSnakeHit1", "rewardSnakeHit2"},
     {},
     "right,center,right,center,right",
     "right,back,right,back,right"},
    {"spider",
     "SPIDER",
     21,
     33,
     52,
     N,
     Element::C,
     WeaponType::Ranged,
     0,
     4,
     9,
     1,
     30,
     {"rewardSpiderHit1", "rewardSpiderHit2"},
     {},
     "left,left,left,skip,left,left,center,center",
     "back,skip,back"},
    {"ghost",
     "GHOST",
     15,
     42,
     78,
     N,
     Element::C,
     WeaponType::Melee,
     0,
     0,
     8,
     2,
     30,
     {"rewardGhostHit1", "rewardGhostHit2"},
     {},
     "right,right,skip,center,center,center",
     "back,back,left,back"},
    {"eye",
     "EYE",
     24,
     27,
     98,
     N,
     Element::D,
     WeaponType::Ranged,
     0,
     3,
     7,
     1,
     30,
     {"rewardEyeHit1", "rewardEyeHit2"},
     {},
     "center,left,left",
     "back"},
    {"fishman",
     "FISHMAN",
     23,
     36,
     45,
     N,
     Element::C,
     WeaponType::Melee,
     0,
     0,
     10,
     2,
     30,
     {"rewardFishmanHit1", "rewardFishmanHit2"},
     {},
     "center,center,center",
     "back"},
    {"leech",
     "LEECH",
     32,
     50,
     79,
     N,
     Element::E,
     WeaponType::Melee,
     0,
     0,
     10,
     3,
     30,
     {"rewardLeechHit1", "rewardLeechHit2"},
     {},
     "left,skip,center,center,right,skip,center,center",
     "back,right,back,skip,back,left,back"},
    {"mushroomToxic",
     "TOXIC MUSHROOM",
     36,
     55,
     132,
     N,
     Element::E,
     WeaponType::Ranged,
     0,
     5,
     9,
     1,
     30,
     {"rewardMushroomToxicHit1", "rewardMushroomToxicHit2"},
     {},
     "right,right,right,right,right",
     "back,skip,back"},
    {"salamander",
     "SALAMANDER",
     23,
     63,
     117,
     N,
     Element::F,
     WeaponType::Melee,
     0,
     0,
     8,
     2,
     30,
     {"rewardSalamanderHit1", "rewardSalamanderHit2"},
     {},
     "left,skip,center,center,center",
     "back,back"},
    {"frog",
     "FROG",
     36,
     41,
     146,
     N,
     Element::E,
     WeaponType::Melee,
     0,
     0,
     7,
     2,
     30,
     {"rewardFrogHit1", "rewardFrogHit2"},
     {},
     "center,center,left,skip,right,center,center",
     "back,back,right,skip,back,back,left"},
};

// id, type, type id, amount "min to max", chance, healing, card.
struct ExpectedReward {
  const char* id;
  RewardType type;
  // Filled for loot rows; life, weapon and hero rows leave it empty.
  const char* typeId;
  // Both bounds in one text: "4 to 6" stands for AmountMin 4 and AmountMax 6.
  const char* amount;
  // Compared with exact equality, so the table has to hold the very same float; a value computed
  // by another route could differ in its last bit.
  float percentage;
  int paramInt1;
  bool isCard;
};

// The 15 N kinds have two rows each, which makes 30; the chest kind adds three, and the small,
// medium and big chest rewards one each, 36 in all. chestPub and chestSmall share
// rewardChestSmallDead, so it is listed once. The order is the reward table's own and not that of
// kMonsters: dragon precedes strawberry here and follows it there.
const std::vector<ExpectedReward> kRewards = {
    {"rewardMushroomHit1", RewardType::loot, "lootCoin", "4 to 6", 1.0f, 0, false},
    {"rewardMushroomHit2", RewardType::life, "", "1 to 1", 0.1f, 5, false},
    {"rewardWoodlogHit1", RewardType::loot, "lootCoin", "9 to 11", 1.0f, 0, false},
    {"rewardWoodlogHit2", RewardType::life, "", "1 to 1", 0.15f, 7, false},
    {"rewardAcornHit1", RewardType::loot, "lootCoin", "19 to 21", 1.0f, 0, false},
    {"rewardAcornHit2", RewardType::life, "", "1 to 1", 0.1f, 12, false},
    {"rewardDragonHit1", RewardType::loot, "lootCoin", "24 to 26", 1.0f, 0, false},
    {"rewardDragonHit2", RewardType::life, "", "1 to 1", 0.1f, 18, false},
    {"rewardStrawberryHit1", RewardType::loot, "lootCoin", "20 to 25", 1.0f, 0, false},
    {"rewardStrawberryHit2", RewardType::life, "", "1 to 1", 0.15f, 14, false},
    {"rewardSkeletonHit1", RewardType::loot, "lootCoin", "6 to 9", 1.0f, 0, false},
    {"rewardSkeletonHit2", RewardType::life, "", "1 to 1", 0.1f, 8, false},
    {"rewardSnakeHit1", RewardType::loot, "lootCoin", "36 to 39", 1.0f, 0, false},
    {"rewardSnakeHit2", RewardType::life, "", "1 to 1", 0.1f, 27, false},
    {"rewardGhostHit1", RewardType::loot, "lootCoin", "29 to 32", 1.0f, 0, false},
    {"rewardGhostHit2", RewardType::life, "", "1 to 1", 0.1f, 18, false},
    {"rewardSpiderHit1", RewardType::loot, "lootCoin", "14 to 17", 1.0f, 0, false},
    {"rewardSpiderHit2", RewardType::life, "", "1 to 1", 0.15f, 11, false},
    {"rewardEyeHit1", RewardType::loot, "lootCoin", "30 to 38", 1.0f, 0, false},
    {"rewardEyeHit2", RewardType::life, "", "1 to 1", 0.15f, 21, false},
    {"rewardFishmanHit1", RewardType::loot, "lootCoin", "9 to 14", 1.0f, 0, false},
    {"rewardFishmanHit2", RewardType::life, "", "1 to 1", 0.1f, 11, false},
    {"rewardLeechHit1", RewardType::loot, "lootCoin", "20 to 25", 1.0f, 0, false},
    {"rewardLeechHit2", RewardType::life, "", "1 to 1", 0.15f, 16, false},
    {"rewardFrogHit1", RewardType::loot, "lootCoin", "45 to 56", 1.0f, 0, false},
    {"rewardFrogHit2", RewardType::life, "", "1 to 1", 0.15f, 32, false},
    {"rewardSalamanderHit1", RewardType::loot, "lootCoin", "43 to 47", 1.0f, 0, false},
    {"rewardSalamanderHit2", RewardType::life, "", "1 to 1", 0.1f, 27, false},
    {"rewardMushroomToxicHit1", RewardType::loot, "lootCoin", "54 to 59", 1.0f, 0, false},
    {"rewardMushroomToxicHit2", RewardType::life, "", "1 to 1", 0.1f, 41, false},
    {"rewardChestDead1", RewardType::loot, "lootCoin", "0 to 0", 1.0f, 0, true},
    {"rewardChestDead2", RewardType::weapon, "", "1 to 1", 1.0f, 0, true},
    {"rewardChestDead3", RewardType::hero, "", "1 to 1", 0.25f, 0, true},
    {"rewardChestSmallDead", RewardType::loot, "lootCoin", "0 to 0", 1.0f, 0, false},
    {"rewardChestMediumDead", RewardType::loot, "lootCoin", "0 to 0", 1.0f, 0, false},
    {"rewardChestBigDead", RewardType::loot, "lootCoin", "0 to 0", 1.0f, 0, false},
};

// Checks field by field, because the == of MonsterConfig looks at the id alone and would miss a
// wrong number.
TEST_F(MonsterConfigsTest, BuiltInKindsMatchTheDesignInTableOrder) {
  const MonsterConfigs& table = MonsterConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), configs);
  const auto rows = table.configs().Rows();
  // The loop indexes kMonsters by the table's length, so the test has to stop here when the sizes
  // differ.
  ASSERT_EQ(rows.size(), 21u);
  ASSERT_EQ(kMonsters.size(), 21u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const MonsterConfig& row = *rows[i];
    const ExpectedMonster& e = kMonsters[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(row.Id, e.id);
    EXPECT_EQ(row.Name, e.name);
    EXPECT_EQ(row.DamageMin, e.damageMin);
    EXPECT_EQ(row.DamageMax, e.damageMax);
    EXPECT_EQ(row.HP, e.hp);
    EXPECT_EQ(row.MonsterType, e.type);
    EXPECT_EQ(row.Element, e.element);
    EXPECT_EQ(row.WeaponType, e.weapon);
    EXPECT_EQ(row.MissRate, e.missRate);
    EXPECT_EQ(row.AttackEachRoundCount, e.attackEachRoundCount);
    EXPECT_EQ(row.LifeDurationRoundCount, e.lifeDurationRoundCount);
    EXPECT_EQ(row.AttackAttemptCountMax, e.attackAttemptCountMax);
    EXPECT_EQ(row.TokenValue, e.tokenValue);
    EXPECT_EQ(row.RewardIdHit, e.hit);
    EXPECT_EQ(row.RewardIdDead, e.dead);
    EXPECT_EQ(row.MovePatternForward, e.forward);
    EXPECT_EQ(row.MovePatternBackward, e.backward);
  }
}

// The monsters' 36 rows stand together from firstRow on; the reward table adds its six shop rows
// during its own Init, so before them when the monster table is built first.
void ExpectRewardRows(const engine::Object* configs, size_t firstRow) {
  // Each caller has already asked for one table, which built the other, so this call no longer
  // influences the row order.
  EXPECT_EQ(MonsterConfigs::Instance().configs().size(), 21u);
  const RewardConfigs& rewards = RewardConfigs::Instance();
  EXPECT_EQ(rewards.gameObject().parent(), configs);
  const auto rows = rewards.configs().Rows();
  ASSERT_EQ(kRewards.size(), 36u);
  // 36 + 6 = 42 rows. A failed ASSERT leaves only this helper; the test that called it carries on.
  ASSERT_EQ(rows.size(), kRewards.size() + 6);
  for (size_t i = 0; i < kRewards.size(); ++i) {
    // With firstRow 6 this reads rows 6 to 41, after the shop rows; with 0 it reads rows 0 to 35
    // and the shop rows follow.
    const RewardConfig& row = *rows[firstRow + i];
    const ExpectedReward& e = kRewards[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(row.Id, e.id);
    EXPECT_EQ(row.RewardType, e.type);
    EXPECT_EQ(row.RewardTypeId, e.typeId);
    EXPECT_EQ(std::to_string(row.AmountMin) + " to " + std::to_string(row.AmountMax), e.amount);
    EXPECT_EQ(row.Percentage, e.percentage);
    EXPECT_EQ(row.ParamInt1, e.paramInt1);
    EXPECT_EQ(row.IsCard, e.isCard);
    // The same for all 36 rows, so these two are checked as constants and have no field in
    // ExpectedReward.
    EXPECT_EQ(row.Weight, 0);
    EXPECT_EQ(row.RewardSubTypeId, "");
  }
  // Every reward a kind names is a row of the reward table.
  MonsterConfigs::Instance().configs().ForEach([&](const MonsterConfig& m) {
    // GetConfig returns null for an unknown id, so a misspelt reward id in a monster row shows up
    // here with its text.
    for (const auto& id : m.RewardIdHit) EXPECT_NE(rewards.GetConfig(id), nullptr) << id;
    for (const auto& id : m.RewardIdDead) EXPECT_NE(rewards.GetConfig(id), nullptr) << id;
  });
}

TEST_F(MonsterConfigsTest, MonsterTableFirstAddsTheRewardRows) {
  // The monster table's Init reaches for the reward table, whose own Init puts in the shop rows
  // first, so the monsters' rows start at index 6.
  MonsterConfigs::Instance();
  // Checked before the helper runs, because the helper asks for the reward table itself and would
  // create it.
  EXPECT_TRUE(RewardConfigs::IsCreated());
  ExpectRewardRows(configs, 6);
}

TEST_F(MonsterConfigsTest, RewardTableFirstGetsTheRowsThroughTheMonsterTable) {
  // Now the reward table's Init is the outer one: the monster table adds its 36 rows before the
  // shop rows go in, so they start at index 0.
  RewardConfigs::Instance();
  EXPECT_TRUE(MonsterConfigs::IsCreated());
  ExpectRewardRows(configs, 0);
}

TEST_F(MonsterConfigsTest, ChestsAndText) {
  const MonsterConfigs& table = MonsterConfigs::Instance();
  struct Case {
    const char* id;
    bool chest, locked;
  };
  // chestPub is the case to watch: it has the name CHEST and the static type, yet IsChest() is
  // false for it. Being locked does not stop chestLocked from counting as a chest.
  for (const Case& c :
       {Case{"chest", true, false}, Case{"chestLocked", true, true}, Case{"chestPub", false, false},
        Case{"chestSmall", true, false}, Case{"chestMedium", true, false},
        Case{"chestBig", true, false}, Case{"mushroom", false, false}}) {
    const MonsterConfig* row = table.GetConfig(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->IsChest(), c.chest) << c.id;
    EXPECT_EQ(row->IsLockedChest(), c.locked) << c.id;
  }
  EXPECT_EQ(table.GetConfig("dragon")->ToString(),
            "[MonsterConfig Id = dragon, DamageMin = 16, DamageMax = 44, HP = 86]");
  EXPECT_EQ(table.GetConfig("unicorn"), nullptr);
}

// Feeds three rows through one load. mushroom has nothing but an id and shows what an empty cell
// turns into; chest has every cell filled and shows how each is parsed; unicorn is no built-in
// kind and shows that an unknown id is logged and not added.
TEST_F(MonsterConfigsTest, OverrideWithEmptyCellsTakesTheGettersDefaults) {
  MonsterConfigs& table = MonsterConfigs::Instance();
  // Drops whatever was logged while the tables were built, so the entry count below covers this
  // load alone.
  log->Clear();
  // Adjacent literals join into one text, so AttackEachRoun and dCount form a single heading. The
  // chest row ends in a carriage return and line feed, and its last cell must still read as 7.
  table.LoadFromCSV(CSVFile(
      "Id\tName\tDamageMin\tDamageMax\tHP\tRewardIdHit\tRewardIdDead\tElement\tMovePatternForward\t"
      "MovePatternBackward\tAttackAttemptCountMax\tTokenValue\tWeaponType\tMissRate\tAttackEachRoun"
      "dCount\t"
      "LifeDurationRoundCount\n"
      "mushroom\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
      "chest\tBOX\t1\t2.5\t3\ta,,b\tc\tf\tleft\tback\t4\t5\tRANGED\t0.5\t6\t7\r\n"
      "unicorn\tU\t1\t1\t1\t\t\t\t\t\t\t\t\t\t\t"));
  // An empty cell does not keep the built-in value: MAGIC MUSHROOM becomes an empty name, damage
  // 10 becomes 0 and HP 20 becomes 0.
  const MonsterConfig& mushroom = *table.GetConfig("mushroom");
  EXPECT_EQ(mushroom.Name, "");
  EXPECT_EQ(mushroom.DamageMin, 0);
  EXPECT_EQ(mushroom.HP, 0);
  EXPECT_TRUE(mushroom.RewardIdHit.empty());
  EXPECT_EQ(mushroom.Element, Element::None);
  // An empty weapon cell gives Melee and not None, unlike the empty element cell, which turns A
  // into None.
  EXPECT_EQ(mushroom.WeaponType, WeaponType::Melee);
  EXPECT_EQ(mushroom.MovePatternForward, "");
  EXPECT_EQ(mushroom.MissRate, 0);
  EXPECT_EQ(mushroom.LifeDurationRoundCount, 0);
  // The sheet has no column for the type, so it stays as built.
  EXPECT_EQ(mushroom.MonsterType, MonsterType::monsterNormal);

  const MonsterConfig& chest = *table.GetConfig("chest");
  EXPECT_EQ(chest.Name, "BOX");
  EXPECT_EQ(chest.DamageMax, 2) << "2.5 rounds to even";
  // The cell "a,,b" has an empty middle piece, which is dropped and leaves two ids.
  EXPECT_EQ(chest.RewardIdHit, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(chest.RewardIdDead, (std::vector<std::string>{"c"}));
  EXPECT_EQ(chest.Element, Element::F);
  EXPECT_EQ(chest.WeaponType, WeaponType::Ranged);
  EXPECT_EQ(chest.MovePatternForward, "left");
  EXPECT_EQ(chest.AttackAttemptCountMax, 4);
  EXPECT_EQ(chest.TokenValue, 5);
  EXPECT_FLOAT_EQ(chest.MissRate, 0.5f);
  EXPECT_EQ(chest.AttackEachRoundCount, 6);
  EXPECT_EQ(chest.LifeDurationRoundCount, 7);
  EXPECT_EQ(chest.MonsterType, MonsterType::monsterStatic) << "the type is never overridden";

  // Three rows give one message, for unicorn. The ASSERT also keeps entries()[0] from being read
  // when nothing was logged.
  ASSERT_EQ(log->entries().size(), 1u) << log->entries().back().text;
  EXPECT_EQ(log->entries()[0].text, "[Monster] failed to overwrite unicorn");
  EXPECT_EQ(table.configs().size(), 21u);
  // chest now names a, b and c as rewards, yet no rows are added for them: 36 + 6 is still 42.
  EXPECT_EQ(RewardConfigs::Instance().configs().size(), 42u) << "reward rows are not touched";
}

// An empty first entry leaves no leading comma, while an empty entry in the middle keeps the
// commas on both sides. An empty list gives no value at all, which differs from an empty text.
TEST(MonsterConfigs, ListToString) {
  EXPECT_EQ(MonsterConfigs::ListToString({"a", "b"}), "a,b");
  EXPECT_EQ(MonsterConfigs::ListToString({"", "b"}), "b");
  EXPECT_EQ(MonsterConfigs::ListToString({"a", "", "b"}), "a,,b");
  EXPECT_EQ(MonsterConfigs::ListToString({}), std::nullopt);
}

TEST(MovePattern, StepsInAnyLetterCase) {
  // The first argument is the forward list and the second the backward one; GetDirections(true)
  // picks the forward list.
  const MovePattern lower = MovePattern::FromString("center,center", "back,skip,back");
  const MovePattern upper = MovePattern::FromString("Center,Center", "Back,Skip,Back");
  EXPECT_EQ(lower.DirectionsForward, upper.DirectionsForward);
  EXPECT_EQ(lower.GetDirections(true),
            (std::vector<MoveDirection>{MoveDirection::Center, MoveDirection::Center}));
  EXPECT_EQ(
      lower.GetDirections(false),
      (std::vector<MoveDirection>{MoveDirection::Back, MoveDirection::Skip, MoveDirection::Back}));
  EXPECT_EQ(MovePattern::ParseSteps("Right,Right,Right,Skip,Center,Center").size(), 6u);
  // The word None is itself a step, so the result has one entry and is not an empty list.
  EXPECT_EQ(MovePattern::ParseSteps("None"), (std::vector<MoveDirection>{MoveDirection::None}));
  // Unknown, empty and out-of-range pieces are Center; a number names its value.
  EXPECT_EQ(MovePattern::ParseSteps("jump,,LEFT, pause ,9,2"),
            (std::vector<MoveDirection>{MoveDirection::Center, MoveDirection::Center,
                                        MoveDirection::Left, MoveDirection::Pause,
                                        MoveDirection::Center, MoveDirection::Back}));
}

TEST(EnumNames, ElementAndWeaponTypeFromTableTexts) {
  EXPECT_EQ(ParseWeaponType("MELEE", WeaponType::None), WeaponType::Melee);
  // The second argument is what comes back when the text names no value, so 7 gives the A passed
  // in and the empty text below gives B.
  EXPECT_EQ(ParseElement("7", Element::A), Element::A);
  EXPECT_EQ(ParseElement("", Element::B), Element::B);
  // Blanks and a trailing carriage return are ignored, which matters for the last cell of a row
  // that ends in both line-end characters.
  EXPECT_EQ(ParseElement(" d\r", Element::None), Element::D);
  EXPECT_EQ(ParseElement("A,B", Element::None), Element::C) << "names separated by commas combine";
  EXPECT_EQ(ParseWeaponType("Sword", WeaponType::Melee), WeaponType::Melee);
}

TEST(MonsterConfig, EqualityByIdOnly) {
  MonsterConfig a;
  a.Id = "eye";
  a.HP = 1;
  MonsterConfig b;
  b.Id = "eye";
  b.HP = 2;
  EXPECT_EQ(a, b);
  // Objects that compare equal must hash alike for unordered containers to work, so HP 1 against
  // HP 2 must not change the hash.
  EXPECT_EQ(std::hash<MonsterConfig>{}(a), std::hash<MonsterConfig>{}(b));
  b.Id = "frog";
  EXPECT_FALSE(a == b);
}

}  // namespace
