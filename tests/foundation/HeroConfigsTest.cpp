/*
 * Checks the hero table: its built-in row, the level formulas for health, prices and cards, and
 * overriding from CSV text. The formulas are tried outside their normal range as well, where low
 * levels read as level 1 and large results stop at INT_MAX. The table is reached through its
 * shared instance, which the fixture has to provide first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/HeroConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using HeroConfigsTest = ConfigsFixture;

TEST_F(HeroConfigsTest, BuiltInHero) {
  const HeroConfigs& table = HeroConfigs::Instance();
  const HeroConfig* hero = table.GetDefaultConfig();
  ASSERT_NE(hero, nullptr);
  // Comparing pointers shows that the default hero is the table's own row and not a copy.
  EXPECT_EQ(hero, table.GetConfig("hero00"));
  ASSERT_EQ(table.GetConfigs().size(), 1u);
  EXPECT_EQ(table.GetConfigs()[0], hero);
  EXPECT_EQ(hero->Name, "THEOBALD");
  EXPECT_EQ(hero->HpMaxBase, 60);
  EXPECT_EQ(hero->HpLevelUpPriceVariant, 100);
  EXPECT_EQ(hero->MissRate, 0.08f);
  EXPECT_EQ(hero->ToString(),
            "[HeroConfig] Id = hero00, Name = THEOBALD, HpMaxBase = 60, HpLevelUpPriceVariant = "
            "100, MissRate = 0.08, ");
  EXPECT_EQ(table.GetConfig("hero01"), nullptr);
}

TEST_F(HeroConfigsTest, HpMaxPerLevel) {
  const HeroConfig& hero = *HeroConfigs::Instance().GetDefaultConfig();
  // Growth is uneven: level 10 jumps from 190 to 300 and level 20 from 910 to 1390, so a change to
  // the formula shows up at these steps.
  const std::vector<int> expected = {60,  70,  80,  90,  100, 120, 140, 160, 190, 300,
                                     340, 390, 440, 500, 570, 640, 720, 810, 910, 1390};
  for (int level = 1; level <= 20; ++level)
    EXPECT_EQ(hero.GetHPMax(level), expected[static_cast<size_t>(level - 1)]) << "level " << level;
  EXPECT_EQ(hero.GetHPMax(0), 60) << "below 1 reads as level 1";
  EXPECT_EQ(hero.GetHPMax(100000), INT_MAX) << "saturates instead of overflowing";
}

TEST_F(HeroConfigsTest, PricesAndCards) {
  const HeroConfig& hero = *HeroConfigs::Instance().GetDefaultConfig();
  struct Case {
    int level, price;
  };
  // The price is 100 * level * level, so level 4 costs 1600. Level 100000 would give 10^12, far
  // past an int, and saturates.
  for (const Case& c : {Case{1, 100}, Case{2, 400}, Case{3, 900}, Case{4, 1600}, Case{0, 100},
                        Case{-5, 100}, Case{100000, INT_MAX}})
    EXPECT_EQ(hero.GetLevelUpPriceAmount(c.level), c.price) << "level " << c.level;
  EXPECT_EQ(HeroConfig::GetCardAmountNeeded(3), 4);
  struct Cards {
    int level, total, current;
  };
  // Cards already spent are taken off the total: level 3 has used 5, so 7 leaves 2 and 4 is held
  // at 0. At level 70000 the spent sum, at level + 1 cards a step, is about 2.45 billion and would
  // overflow an int.
  for (const Cards& c : {Cards{3, 7, 2}, Cards{3, 4, 0}, Cards{1, 5, 5}, Cards{0, -3, 0},
                         Cards{2, 2, 0}, Cards{2, 3, 1}, Cards{70000, 10, 0}})
    EXPECT_EQ(HeroConfig::GetCurrentCardsCount(c.level, c.total), c.current)
        << c.level << "/" << c.total;
}

TEST_F(HeroConfigsTest, OverrideSetsKnownRowsAndReportsUnknownOnes) {
  HeroConfigs& table = HeroConfigs::Instance();
  log->Clear();
  // A column that is present with an empty cell overwrites the old value, so the name and the
  // price lose their built-in values.
  table.LoadFromCSV(
      CSVFile("Id\tHpMaxBase\tName\tHpLevelUpPriceVariant\tMissRate\r\n"
              "hero00\t80\t\t\t0.25\r\nhero07\t1\tX\t1\t1\r\n"));
  const HeroConfig& hero = *table.GetConfig("hero00");
  EXPECT_EQ(hero.HpMaxBase, 80);
  EXPECT_EQ(hero.Name, "") << "an empty cell gives the getter's default";
  EXPECT_EQ(hero.HpLevelUpPriceVariant, 0);
  EXPECT_FLOAT_EQ(hero.MissRate, 0.25f);
  EXPECT_EQ(table.GetConfigs().size(), 1u);
  // The empty last row has an empty id: it is reported as well.
  const std::vector<std::string> expected = {"[Hero] failed to overwrite hero07",
                                             "[Hero] failed to overwrite "};
  // The size is asserted first because the loop indexes the log by the expected count.
  ASSERT_EQ(log->entries().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log->entries()[i].text, expected[i]);
}

// Hashes have to agree for equal rows, or hashed containers would miss them; both therefore depend
// on the id alone.
TEST(HeroConfig, EqualityByIdOnly) {
  const HeroConfig a{"hero00", "A", 1, 2, 0.1f};
  const HeroConfig b{"hero00", "B", 3, 4, 0.2f};
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<HeroConfig>{}(a), std::hash<HeroConfig>{}(b));
  EXPECT_FALSE(a == (HeroConfig{"hero01", "A", 1, 2, 0.1f}));
}

}  // namespace
