/*
 * Checks the holder that owns the game's configuration tables: what it builds, and how one data
 * object with a text per table overrides them. Overriding visits the tables in a fixed order, and
 * a table whose text is empty logs a parse error and keeps its rows. The log is therefore compared
 * line by line, after being cleared of what construction wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GameConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using GameConfigsTest = ConfigsFixture;

TEST_F(GameConfigsTest, BuildsTheSevenTablesUnderConfigs) {
  GameConfigs holder;
  EXPECT_EQ(holder.Version, 0);
  ASSERT_TRUE(holder.Heroes && holder.Weapons && holder.Monsters && holder.Loots &&
              holder.Rewards && holder.App && holder.Missions);
  // The tables have different types, so they are listed through their common component base to
  // check the shared parent object in one loop.
  for (const engine::Component* table : std::vector<const engine::Component*>{
           holder.Heroes.get(), holder.Weapons.get(), holder.Monsters.get(), holder.Loots.get(),
           holder.Rewards.get(), holder.App.get(), holder.Missions.get()})
    EXPECT_EQ(table->gameObject().parent(), configs) << table->gameObject().name();
  // With 36 rows for the monsters, the 42 rewards below leave six for shop products.
  EXPECT_EQ(holder.Monsters->configs().size(), 21u);
  // The monsters' 36 rows and one row per shop product.
  EXPECT_EQ(holder.Rewards->configs().size(), 42u);
  EXPECT_EQ(holder.App->GetString("UseGameBackend"), "TRUE");
  EXPECT_EQ(log->Count(engine::LogLevel::Warning) + log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameConfigsTest, OverrideAppliesEveryTextInOrderAndKeepsTablesWithout) {
  GameConfigs holder;
  // A null data object is accepted and changes nothing, so the version stays 0.
  holder.Override(nullptr);
  EXPECT_EQ(holder.Version, 0);

  // Only three texts are set; the other four stay empty and account for the four parse errors
  // expected below.
  ConfigsData data;
  data.Version = 5;
  data.HeroConfigs = "Id\tHpMaxBase\nhero00\t75";
  data.MonsterConfigs = "Id\tHP\ndragon\t99\nyeti\t1";
  data.MissionConfigs = "Id\nm1";
  log->Clear();
  holder.Override(&data);
  EXPECT_EQ(holder.Version, 5);
  EXPECT_EQ(holder.Heroes->GetDefaultConfig()->HpMaxBase, 75);
  EXPECT_EQ(holder.Monsters->GetConfig("dragon")->HP, 99);
  EXPECT_EQ(holder.App->GetString("UseGameBackend"), "TRUE") << "no application text: keys stay";

  // Tables in holder order; the readers' missing-column lines aside (these texts are partial).
  std::vector<std::string> lines;
  // rfind with position 0 matches only at the start of the text, so it works as a prefix test.
  for (const auto& e : log->entries())
    if (e.level != engine::LogLevel::Info && e.text.rfind("CSVReader.", 0) != 0)
      lines.push_back(e.text);
  const std::string parse = "CSVFile Parse failed. data is null or empty";
  const std::vector<std::string> expected = {
      parse,                                 // weapons
      "[Monster] failed to overwrite yeti",  // monsters
      parse,                                 // loot
      parse,                                 // rewards
      parse,                                 // application keys
      // missions: the table lacks m1 and skips it without a message
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(GameConfigsTest, AppKeysTakeKnownKeysOnly) {
  GameConfigs holder;
  log->Clear();
  // The trailing newline yields one more row with an empty key, which is reported after the
  // unknown key "Other".
  holder.App->LoadFromText("Key\tValue\nUseGameBackend\tFALSE\nOther\t1\n");
  EXPECT_EQ(holder.App->GetString("UseGameBackend"), "FALSE");
  EXPECT_EQ(holder.App->GetString("Other"), std::nullopt);
  ASSERT_EQ(log->entries().size(), 2u);
  EXPECT_EQ(log->entries()[0].text, "[App] failed to overwrite Other");
  EXPECT_EQ(log->entries()[1].text, "[App] failed to overwrite ") << "the empty last row";
}

}  // namespace
