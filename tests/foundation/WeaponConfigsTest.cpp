/*
 * Checks the weapon table against its design: the built-in rows, selection by range, the price,
 * durability and card formulas, and overriding by a tab-separated text. Built-in rows come first,
 * and LoadFromCSV then changes rows found by their id without adding any. Cells that are missing,
 * empty or out of range turn into defaults, and the log is compared in full, so the order in which
 * columns are read is part of what is checked. The remaining tests cover equality of rows and
 * parsing of range names.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/WeaponConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using WeaponConfigsTest = ConfigsFixture;

// As designed, in the design's column order; every row also has HpMaxLevelRatio 3,
// UpgradePriceBase 20, DamageLevelRatio 3 and ElementMiss None.
struct ExpectedWeapon {
  const char* id;
  const char* title;
  const char* worldId;
  int hpMaxBase, damageMin, damageMax;
  Element weak, critical;
  WeaponType type;
  WeaponRangeType range;
  int pushForce;
  float criticalChances;
  bool canCounterGhost;
};

using E = Element;
using R = WeaponRangeType;
const WeaponType kMelee = WeaponType::Melee;
const WeaponType kRanged = WeaponType::Ranged;

// Rows are compared by position, so their order must match the table's. Each world has one short,
// one medium and one long weapon, in that order, which the range tests rely on as well.
const std::vector<ExpectedWeapon> kWeapons = {
    {"weapon01", "SWORD", "w00", 18, 12, 14, E::C, E::D, kMelee, R::Short, 1, 0.05f, false},
    {"weapon02", "HAMMER", "w00", 10, 11, 17, E::F, E::E, kMelee, R::Medium, 2, 0.01f, false},
    {"weapon03", "BOW", "w00", 16, 14, 15, E::E, E::A, kRanged, R::Long, 1, 0.01f, false},
    {"weapon04", "IRON GLOVE", "w01", 14, 15, 16, E::A, E::C, kMelee, R::Short, 1, 0.01f, false},
    {"weapon05", "AXE", "w01", 16, 9, 18, E::D, E::A, kMelee, R::Medium, 2, 0.05f, true},
    {"weapon06", "LANCE", "w01", 20, 15, 19, E::E, E::B, kMelee, R::Long, 1, 0.01f, false},
    {"weapon07", "HATCHET", "w02", 8, 16, 21, E::B, E::F, kMelee, R::Short, 1, 0.01f, false},
    {"weapon08", "MACE", "w02", 16, 8, 20, E::A, E::C, kMelee, R::Medium, 2, 0.01f, false},
    {"weapon09", "KUNAI", "w02", 15, 16, 19, E::C, E::E, kRanged, R::Long, 1, 0.1f, false},
};

// Turns rows into ids so a mismatch prints readable names. A null row becomes "null" and shows up
// as a failed comparison instead of a crash.
std::vector<std::string> Ids(const std::vector<const WeaponConfig*>& rows) {
  std::vector<std::string> ids;
  for (const WeaponConfig* row : rows) ids.push_back(row ? row->Id : "null");
  return ids;
}

TEST_F(WeaponConfigsTest, BuiltInWeaponsMatchTheDesignInTableOrder) {
  const WeaponConfigs& table = WeaponConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), configs);
  const auto rows = table.GetConfigs();
  // Stops the test on a size mismatch, because the loop indexes the expected list by the table's
  // size.
  ASSERT_EQ(rows.size(), kWeapons.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const WeaponConfig& row = *rows[i];
    const ExpectedWeapon& e = kWeapons[i];
    // Adds the weapon id to any failure in this pass of the loop, since the checks do not name the
    // row themselves.
    SCOPED_TRACE(e.id);
    EXPECT_EQ(row.Id, e.id);
    EXPECT_EQ(row.Title, e.title);
    EXPECT_EQ(row.WorldId, e.worldId);
    EXPECT_EQ(row.HpMaxBase, e.hpMaxBase);
    EXPECT_EQ(row.HpMaxLevelRatio, 3);
    EXPECT_EQ(row.UpgradePriceBase, 20);
    EXPECT_EQ(row.DamageMin, e.damageMin);
    EXPECT_EQ(row.DamageMax, e.damageMax);
    EXPECT_EQ(row.DamageLevelRatio, 3);
    EXPECT_EQ(row.ElementWeak, e.weak);
    EXPECT_EQ(row.ElementCritical, e.critical);
    EXPECT_EQ(row.ElementMiss, Element::None);
    EXPECT_EQ(row.WeaponType, e.type);
    EXPECT_EQ(row.RangeType, e.range);
    EXPECT_EQ(row.PushForce, e.pushForce);
    // An exact float comparison, so the table has to hold the very same float as the literal here.
    EXPECT_EQ(row.CriticalChances, e.criticalChances);
    EXPECT_EQ(row.CanCounterGhost, e.canCounterGhost);
    // Compares addresses: a lookup by id must return the same row object as the list, not an equal
    // copy.
    EXPECT_EQ(table.GetConfig(e.id), &row);
  }
  EXPECT_EQ(table.GetConfig(WeaponConfigs::BOMB_ID), nullptr) << "the bomb has no row";
  EXPECT_EQ(table.GetConfig(""), nullptr);
  EXPECT_STREQ(WeaponConfigs::IRONGLOVE_ID, "weapon04");
  EXPECT_STREQ(WeaponConfigs::KUNAI_ID, "weapon09");
  EXPECT_STREQ(WeaponConfigs::BOMB_ID, "weapon04Bomb");
  EXPECT_EQ(rows[0]->ToString(), "[WeaponConfig] Id = weapon01, DamageMin = 12, DamageMax = 14");
}

// The default for a range is the first row of that range in table order. A range without rows, or
// a number that is no defined range, falls back to the overall default, weapon01.
TEST_F(WeaponConfigsTest, RangesAndDefaults) {
  const WeaponConfigs& table = WeaponConfigs::Instance();
  EXPECT_EQ(Ids(table.GetConfigs(R::Short)),
            (std::vector<std::string>{"weapon01", "weapon04", "weapon07"}));
  EXPECT_EQ(Ids(table.GetConfigs(R::Medium)),
            (std::vector<std::string>{"weapon02", "weapon05", "weapon08"}));
  EXPECT_EQ(Ids(table.GetConfigs(R::Long)),
            (std::vector<std::string>{"weapon03", "weapon06", "weapon09"}));
  EXPECT_TRUE(table.GetConfigs(R::Invalid).empty());
  EXPECT_EQ(Ids({table.GetDefaultConfig(), table.GetDefaultConfigForRange(R::Short),
                 table.GetDefaultConfigForRange(R::Medium), table.GetDefaultConfigForRange(R::Long),
                 table.GetDefaultConfigForRange(R::Invalid),
                 table.GetDefaultConfigForRange(static_cast<R>(7))}),
            (std::vector<std::string>{"weapon01", "weapon01", "weapon02", "weapon03", "weapon01",
                                      "weapon01"}));
}

TEST_F(WeaponConfigsTest, PricesCardsAndRepairAtWorkedValues) {
  const WeaponConfigs& table = WeaponConfigs::Instance();
  const WeaponConfig& sword = *table.GetConfig("weapon01");
  const WeaponConfig& hammer = *table.GetConfig("weapon02");
  // At level 3 the price is 60 + 100 x 3 x 2 = 660. Level 0 costs the same 20 as level 1, although
  // the formula alone would give 0.
  struct Price {
    int level, coins;
  };
  // level x 20 + 100 x level x (level - 1).
  for (const Price& p : {Price{1, 20}, Price{2, 240}, Price{3, 660}, Price{4, 1280}, Price{0, 20}})
    EXPECT_EQ(sword.GetLevelUpPriceAmount(p.level), p.coins) << "level " << p.level;
  // The exact price would be about a million million coins, far beyond int, so it must be computed
  // in a wider type or checked before it is narrowed.
  EXPECT_EQ(sword.GetLevelUpPriceAmount(100000), INT_MAX) << "saturates";

  // Durability grows by the level ratio of 3 for each level above the first: 18 + 4 x 3 = 30 at
  // level 5, and 10 + 3 = 13 for the hammer at level 2.
  EXPECT_EQ(sword.GetHPMax(1), 18);
  EXPECT_EQ(sword.GetHPMax(5), 30);
  EXPECT_EQ(hammer.GetHPMax(2), 13);

  // With 1 of 13 left, 12 are missing, and 12 / 5 rounds up to 3 rubies. Durability above the
  // maximum, 20 of 13, costs nothing rather than a negative amount.
  struct Repair {
    int level, hp, rubies;
  };
  // The missing durability over 5, rounded up; the hammer holds 13 at level 2.
  for (const Repair& r : {Repair{2, 1, 3}, Repair{2, 13, 0}, Repair{2, 8, 1}, Repair{2, 7, 2},
                          Repair{2, 0, 3}, Repair{1, 0, 2}, Repair{2, 20, 0}})
    EXPECT_EQ(hammer.GetRepairPriceAmount(r.level, r.hp), r.rubies) << r.level << "/" << r.hp;

  // The step from level L needs L + 1 cards. Summing these steps gives the totals used further
  // down.
  EXPECT_EQ(WeaponConfig::GetCardAmountNeeded(1), 2);
  EXPECT_EQ(WeaponConfig::GetCardAmountNeeded(3), 4);
  // What remains is the total minus the cards already spent: 7 cards at level 3 leave 7 - 5 = 2.
  // Too few cards give 0, not a negative count, and level 0 subtracts nothing, where the formula
  // would give -1.
  struct Cards {
    int level, total, current;
  };
  // Level L has cost (L - 1) x (L + 2) / 2 cards: 2 for level 2, 5 for 3, 9 for 4.
  for (const Cards& c : {Cards{1, 0, 0}, Cards{1, 1, 1}, Cards{2, 2, 0}, Cards{2, 1, 0},
                         Cards{3, 7, 2}, Cards{4, 9, 0}, Cards{4, 12, 3}, Cards{0, 4, 4}})
    EXPECT_EQ(WeaponConfig::GetCurrentCardsCount(c.level, c.total), c.current)
        << c.level << "/" << c.total;
}

TEST_F(WeaponConfigsTest, OverrideChangesTheListedColumnsOnly) {
  WeaponConfigs& table = WeaponConfigs::Instance();
  // Drops whatever was logged before this point, so that only messages from the override are
  // compared.
  log->Clear();
  // WorldId and CanCounterGhost are given new values on purpose, to show that the override ignores
  // them. The row for weapon06 has only an id, and weapon99 exists in no built-in row. Lower-case
  // "b" and "long" must read as their enum values.
  table.LoadFromCSV(CSVFile(
      "Id\tTitle\tWorldId\tHpMaxBase\tDamageMin\tDamageMax\tUpgradePriceBase\tHpMaxLevelRatio\t"
      "DamageLevelRatio\tPushForce\tElementWeak\tElementCritical\tElementMiss\tWeaponType\t"
      "RangeType\tCriticalChances\tCanCounterGhost\n"
      "weapon05\tBIG AXE\tw02\t30\t10\t20\t25\t4\t5\t3\tb\tC\td\tRanged\tlong\t0.5\tfalse\n"
      "weapon06\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
      "weapon99\tX\tw00\t1\t1\t1\t1\t1\t1\t1\tA\tA\tA\tMelee\tShort\t0\tfalse\n"));
  const WeaponConfig& axe = *table.GetConfig("weapon05");
  EXPECT_EQ(axe.Title, "BIG AXE");
  EXPECT_EQ(axe.HpMaxBase, 30);
  EXPECT_EQ(axe.DamageMin, 10);
  EXPECT_EQ(axe.DamageMax, 20);
  EXPECT_EQ(axe.UpgradePriceBase, 25);
  EXPECT_EQ(axe.HpMaxLevelRatio, 4);
  EXPECT_EQ(axe.DamageLevelRatio, 5);
  EXPECT_EQ(axe.PushForce, 3);
  // The three element columns get three different elements, so a mix-up between them would be
  // noticed.
  EXPECT_EQ(axe.ElementWeak, Element::B);
  EXPECT_EQ(axe.ElementCritical, Element::C);
  EXPECT_EQ(axe.ElementMiss, Element::D);
  EXPECT_EQ(axe.WeaponType, WeaponType::Ranged);
  EXPECT_EQ(axe.RangeType, R::Long);
  EXPECT_FLOAT_EQ(axe.CriticalChances, 0.5f);
  EXPECT_EQ(axe.WorldId, "w01") << "the world is built in only";
  EXPECT_TRUE(axe.CanCounterGhost) << "the ghost flag is built in only";

  // Empty cells give the getters' defaults.
  const WeaponConfig& lance = *table.GetConfig("weapon06");
  // An empty cell overwrites the built-in value, so a blank does not mean "keep". Only a row or
  // column outside the override's reach keeps what it had.
  EXPECT_EQ(lance.Title, "");
  EXPECT_EQ(lance.HpMaxBase, 0);
  EXPECT_EQ(lance.UpgradePriceBase, 0);
  EXPECT_EQ(lance.ElementWeak, Element::None);
  EXPECT_EQ(lance.WeaponType, WeaponType::Melee);
  EXPECT_EQ(lance.RangeType, R::Short);
  EXPECT_EQ(lance.CriticalChances, 0);
  EXPECT_EQ(lance.WorldId, "w01");

  EXPECT_EQ(table.GetConfig("weapon04")->Title, "IRON GLOVE") << "rows not named keep values";
  EXPECT_EQ(table.GetConfig("weapon99"), nullptr);
  // An unknown id is reported and skipped, so the table stays at nine rows.
  EXPECT_EQ(table.GetConfigs().size(), 9u);
  // The second message ends in an empty id because the line break after the last row leaves one
  // more, empty row.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"[Weapon] failed to overwrite weapon99",
                                                  "[Weapon] failed to overwrite "}));
}

// An absent column is read like an empty cell, but with one message for each header. The order of
// the messages is the order of the reads. WorldId and CanCounterGhost cause no message because
// they are not read at all.
TEST_F(WeaponConfigsTest, OverrideWithoutTheColumnsWarnsInColumnOrder) {
  WeaponConfigs& table = WeaponConfigs::Instance();
  log->Clear();
  // There is no line break at the end, so no empty row follows and the list below holds header
  // messages only.
  table.LoadFromCSV(CSVFile("Id\nweapon03"));
  const std::string s = "CSVReader.GetString() can't find header : ";
  // Whole-number columns such as DamageMin are reported under GetFloat too, so the expected
  // messages use this prefix for them.
  const std::string f = "CSVReader.GetFloat() can't find header : ";
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            s + "Title",
                            f + "HpMaxBase",
                            f + "DamageMin",
                            f + "DamageMax",
                            f + "UpgradePriceBase",
                            f + "HpMaxLevelRatio",
                            f + "DamageLevelRatio",
                            f + "PushForce",
                            s + "ElementWeak",
                            s + "ElementCritical",
                            s + "ElementMiss",
                            s + "WeaponType",
                            s + "RangeType",
                            f + "CriticalChances",
                        }));
  const WeaponConfig& bow = *table.GetConfig("weapon03");
  // The built-in 15, Ranged and Long are gone: the row was found, so its columns were overwritten
  // with defaults although the text lists only the id.
  EXPECT_EQ(bow.DamageMax, 0);
  EXPECT_EQ(bow.WeaponType, WeaponType::Melee);
  EXPECT_EQ(bow.RangeType, R::Short);
  EXPECT_EQ(bow.WorldId, "w00");
}

TEST_F(WeaponConfigsTest, OutOfRangeCellsReadAsTheDefaultWithAWarning) {
  WeaponConfigs& table = WeaponConfigs::Instance();
  log->Clear();
  // Every column the override reads is present, which leaves the two bad values as the only source
  // of messages.
  table.LoadFromCSV(
      CSVFile("Id\tTitle\tHpMaxBase\tDamageMin\tDamageMax\tUpgradePriceBase\tHpMaxLevelRatio\t"
              "DamageLevelRatio\tPushForce\tElementWeak\tElementCritical\tElementMiss\tWeaponType\t"
              "RangeType\tCriticalChances\n"
              "weapon03\tBOW\t16\t14\t15\t-20\t3\t3\t1\tE\tA\tNone\tRanged\tLong\t1.5"));
  const WeaponConfig& bow = *table.GetConfig("weapon03");
  EXPECT_EQ(bow.UpgradePriceBase, 0) << "a negative price never enters the table";
  // A chance of 1.5 is replaced by 0 and not cut down to 1. The valid cells of the same row are
  // still taken over.
  EXPECT_EQ(bow.CriticalChances, 0);
  EXPECT_EQ(bow.HpMaxBase, 16);
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{
                "[Weapon] Failed to read 'UpgradePriceBase' of 'weapon03': -20 is out of range, 0 "
                "used",
                "[Weapon] Failed to read 'CriticalChances' of 'weapon03': 1.5 is out of range, 0 "
                "used",
            }));
}

// Two rows with the same id are equal even if their damage differs. The hash must follow the same
// rule, or equal rows could land in different buckets of an unordered container.
TEST(WeaponConfig, EqualityByIdOnly) {
  WeaponConfig a;
  a.Id = "weapon01";
  a.DamageMin = 1;
  WeaponConfig b;
  b.Id = "weapon01";
  b.DamageMin = 2;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<WeaponConfig>{}(a), std::hash<WeaponConfig>{}(b));
  b.Id = "weapon02";
  EXPECT_FALSE(a == b);
}

// Names are matched without regard to case, and numbers are read if they stand for a defined
// value. "-1" yields Invalid as a real result, which differs from the fallback that "3" and the
// empty text return.
TEST(WeaponRangeType, NamesFromTableTexts) {
  EXPECT_EQ(ParseWeaponRangeType("medium", R::Short), R::Medium);
  EXPECT_EQ(ParseWeaponRangeType("Invalid", R::Short), R::Invalid);
  EXPECT_EQ(ParseWeaponRangeType("-1", R::Short), R::Invalid);
  EXPECT_EQ(ParseWeaponRangeType("3", R::Short), R::Short) << "not a defined value";
  EXPECT_EQ(ParseWeaponRangeType("", R::Long), R::Long);
}

}  // namespace
