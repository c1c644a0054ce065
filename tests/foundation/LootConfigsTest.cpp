/*
 * Checks the table of loot kinds and the small id-and-amount value used with them. Table tests
 * start from the built-in rows, feed CSV text through the loader, and compare both the rows and
 * the log. A listed row is rewritten in full, its missing or unreadable cells falling back to
 * defaults, while rows are never added or reordered. The value's validity and text are tested
 * without the fixture, as they need no table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/LootProfile.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using LootConfigsTest = ConfigsFixture;

TEST_F(LootConfigsTest, BuiltInKindsMatchTheDesignInTableOrder) {
  struct Expected {
    const char* id;
    const char* title;
    LootType type;
    int maxCapacity;
  };
  // The order matters, since rows are compared by index; other tests here also rely on the key
  // being at index 3.
  const std::vector<Expected> expected = {
      {"lootCoin", "Coins", LootType::currencySoft, 999999},
      {"lootRuby", "Rubies", LootType::currencyHard, 999999},
      {"lootLife", "Life", LootType::currencySoft, 9999},
      {"lootKey", "Key", LootType::currencySoft, 999},
      {"lootItemBomb", "Bomb", LootType::currentItem, 10},
  };
  const LootConfigs& table = LootConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), configs);
  const auto rows = table.GetConfigs();
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(rows[i]->Id, expected[i].id);
    EXPECT_EQ(rows[i]->Title, expected[i].title);
    EXPECT_EQ(rows[i]->LootType, expected[i].type);
    EXPECT_EQ(rows[i]->MaxCapacity, expected[i].maxCapacity);
    EXPECT_TRUE(rows[i]->IsValid());
  }
  // The lookup and the list hand out the same row object, so a pointer comparison is enough.
  EXPECT_EQ(table.GetConfig(LootConfigs::LOOT_KEY), rows[3]);
  // Sapphire, weapon and hero have id constants but no row in the table, so a caller has to expect
  // null for them.
  for (const char* id : {"", "lootSapphire", "lootWeapon", "lootHero", "lootInvalid"})
    EXPECT_EQ(table.GetConfig(id), nullptr) << id;
  EXPECT_EQ(log->entries().size(), 0u);
}

TEST_F(LootConfigsTest, TextConstantsAndTheInvalidKind) {
  EXPECT_STREQ(LootConfigs::LOOT_COIN, "lootCoin");
  EXPECT_STREQ(LootConfigs::LOOT_RUBY, "lootRuby");
  EXPECT_STREQ(LootConfigs::LOOT_LIFE, "lootLife");
  EXPECT_STREQ(LootConfigs::LOOT_KEY, "lootKey");
  EXPECT_STREQ(LootConfigs::LOOT_ITEM_BOMB, "lootItemBomb");
  EXPECT_STREQ(LootConfigs::LOOT_SAPPHIRE, "lootSapphire");
  EXPECT_STREQ(LootConfigs::LOOT_WEAPON, "lootWeapon");
  EXPECT_STREQ(LootConfigs::LOOT_HERO, "lootHero");
  EXPECT_EQ(LootConfig::Invalid.Id, "lootInvalid");
  EXPECT_EQ(LootConfig::Invalid.Title, "");
  EXPECT_EQ(LootConfig::Invalid.LootType, LootType::currencySoft);
  EXPECT_EQ(LootConfig::Invalid.MaxCapacity, 0);
  EXPECT_FALSE(LootConfig::Invalid.IsValid());
  // Title, type and capacity all differ here, yet the two are equal because only the id counts.
  EXPECT_EQ(LootConfig::Invalid, (LootConfig{"lootInvalid", "other", LootType::currencyHard, 5}));
  // The hash ignores the other fields too, which keeps it in step with equality.
  EXPECT_EQ(std::hash<LootConfig>{}(LootConfig{"lootKey", "a", LootType::currencySoft, 1}),
            std::hash<LootConfig>{}(LootConfig{"lootKey", "b", LootType::currentItem, 2}));
}

TEST_F(LootConfigsTest, OverrideChangesTheListedColumnsAndSkipsUnknownIdsSilently) {
  LootConfigs& table = LootConfigs::Instance();
  log->Clear();
  // The extra column "Other" is ignored without a message. The lootLife row leaves its title and
  // capacity empty and names no known type, so all three fields fall back.
  table.LoadFromCSV(
      CSVFile("Id\tTitle\tLootType\tMaxCapacity\tOther\n"
              "lootKey\tKeys\tCURRENCYHARD\t50\tx\n"
              "lootLife\t\tnonsense\t\t\n"
              "lootGem\tGems\tcurrencyHard\t5\t\n"));
  const LootConfig& key = *table.GetConfig("lootKey");
  EXPECT_EQ(key.Title, "Keys");
  EXPECT_EQ(key.LootType, LootType::currencyHard) << "names in any letter case";
  EXPECT_EQ(key.MaxCapacity, 50);
  const LootConfig& life = *table.GetConfig("lootLife");
  EXPECT_EQ(life.Title, "") << "an empty cell gives the getter's default";
  EXPECT_EQ(life.LootType, LootType::currencySoft) << "a name that does not parse";
  EXPECT_EQ(life.MaxCapacity, 0);
  EXPECT_EQ(table.GetConfig("lootCoin")->MaxCapacity, 999999) << "rows not named keep their values";
  EXPECT_EQ(table.GetConfig("lootGem"), nullptr) << "rows are never added";
  EXPECT_EQ(table.GetConfigs().size(), 5u);
  EXPECT_EQ(log->entries().size(), 0u) << "unknown ids and the empty last row are skipped silently";
}

TEST_F(LootConfigsTest, OverrideWithoutTheColumnsWarnsInColumnOrder) {
  LootConfigs& table = LootConfigs::Instance();
  log->Clear();
  // The id alone is enough to select the row, so its other fields are reset to defaults and not
  // kept: the ruby loses its title and its 999999 capacity. The capacity is read through the float
  // getter, which is why that name appears in the third warning.
  table.LoadFromCSV(CSVFile("Id\nlootRuby"));
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "CSVReader.GetString() can't find header : Title",
                            "CSVReader.GetString() can't find header : LootType",
                            "CSVReader.GetFloat() can't find header : MaxCapacity",
                        }));
  const LootConfig& ruby = *table.GetConfig("lootRuby");
  EXPECT_EQ(ruby.Title, "");
  EXPECT_EQ(ruby.LootType, LootType::currencySoft);
  EXPECT_EQ(ruby.MaxCapacity, 0);
}

TEST_F(LootConfigsTest, NegativeCapacityReadsAsTheDefaultAndDuplicateRowsAreReported) {
  LootConfigs& table = LootConfigs::Instance();
  log->Clear();
  // The first row holds a number that parses but is below zero; the next two share an id, so they
  // are applied one after the other to the same row.
  table.LoadFromCSV(
      CSVFile("Id\tTitle\tLootType\tMaxCapacity\n"
              "lootCoin\tCoins\tcurrencySoft\t-5\n"
              "lootKey\tA\tcurrencySoft\t7\n"
              "lootKey\tB\tcurrentItem\t8"));
  EXPECT_EQ(table.GetConfig("lootCoin")->MaxCapacity, 0);
  const LootConfig& key = *table.GetConfig("lootKey");
  EXPECT_EQ(key.Title, "B") << "the later row wins";
  EXPECT_EQ(key.LootType, LootType::currentItem);
  EXPECT_EQ(key.MaxCapacity, 8);
  const auto rows = table.GetConfigs();
  EXPECT_EQ(rows[3]->Id, "lootKey") << "the table order is kept";
  // The range message comes before the duplicate message, and both carry the table's name.
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{
                "[Loot] Failed to read 'MaxCapacity' of 'lootCoin': -5 is out of range, 0 used",
                "[Loot] Duplicate row 'lootKey' in the table text: the later row replaces the "
                "earlier one",
            }));
}

TEST(LootProfile, CreateValidityAndText) {
  const LootProfile coins = LootProfile::Create("lootCoin", 1500);
  EXPECT_EQ(coins.LootId, "lootCoin");
  EXPECT_EQ(coins.Amount, 1500);
  EXPECT_TRUE(coins.IsValid());
  // The invalid id makes the value invalid even with a positive amount.
  EXPECT_FALSE(LootProfile::Create("lootInvalid", 1).IsValid());
  // The text is the grouped amount followed by the sprite tag for the id, with no space between
  // them.
  EXPECT_EQ(coins.ToString(), "1 500<sprite=3>");
  EXPECT_EQ(LootProfile::Create("lootSapphire", 7).ToString(), "7") << "no icon for the id";
  struct Case {
    int64_t amount;
    const char* text;
  };
  // Groups of three are split off only for thousands and millions, so 2147483647 keeps "2147"
  // together. Inner groups are padded with zeros, as 1000040 shows with "000" and "040". Zero
  // gives an empty text, and a negative amount keeps its sign in front of the first group only.
  for (const Case& c :
       {Case{0, ""}, Case{5, "5"}, Case{999, "999"}, Case{1000, "1 000"}, Case{999999, "999 999"},
        Case{1000040, "1 000 040"}, Case{123456789, "123 456 789"},
        Case{2147483647, "2147 483 647"}, Case{-1500, "-1 500"}})
    EXPECT_EQ(LootProfile::FormatAmount(c.amount), c.text) << c.amount;
}

}  // namespace
