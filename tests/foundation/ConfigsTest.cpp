/*
 * Checks what configuration tables share: where their objects are placed, how they take new text
 * and what they log. A table is created by its first Instance() call, so the tests choose that
 * moment carefully and clear the log after it when creation is not the subject. Most of them use
 * the fixture's "Configs" object as the parent.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "foundation/Configs.h"
#include "foundation/tables/HeroConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

// A table that keeps the base override, as the world table does.
class WorldLikeConfigs final : public Configs<WorldLikeConfigs> {
 public:
  ::ConfigType ConfigType() const override { return ::ConfigType::World; }
};

namespace {

using ConfigsTest = ConfigsFixture;

// A plain TEST on purpose, since the fixture would create the "Configs" object. The table still
// exists, but as a root object without rows.
TEST(Configs, TableWithoutConfigsObjectFailsAtInit) {
  engine::Engine engine;
  engine::ScopedLogCapture log;
  HeroConfigs& table = HeroConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), nullptr);
  EXPECT_TRUE(table.GetConfigs().empty()) << "the rows are left out";
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log->entries()[0].text,
            "Failed to place 'HeroConfigs' under 'Configs': no such object");
}

TEST_F(ConfigsTest, TablesPlaceThemselvesUnderConfigsAndSurviveSceneLoads) {
  engine.RegisterScene("Game", [] {});
  HeroConfigs& table = HeroConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), configs);
  engine.LoadScene("Game");
  driver.Step();
  EXPECT_EQ(&HeroConfigs::Instance(), &table);
}

TEST_F(ConfigsTest, BaseOverrideIsIgnoredWithTheKindsName) {
  // Created before the log is cleared, so lines logged at its creation stay out of the count
  // below.
  WorldConfigs::Instance();  // the world table keeps the base override
  log->Clear();
  WorldLikeConfigs::Instance().LoadFromText("Id\nw00");
  WorldConfigs::Instance().LoadFromText("Id\nw00");
  ASSERT_EQ(log->entries().size(), 2u);
  EXPECT_EQ(log->entries()[0].text, "World update ignored...");
  EXPECT_EQ(log->entries()[1].text, "World update ignored...");
  EXPECT_EQ(WorldConfigs::Instance().GetConfig("w00").Title, "ENCHANTED FOREST");
}

TEST_F(ConfigsTest, EmptyTextOnlyGetsTheReadersWarning) {
  HeroConfigs& table = HeroConfigs::Instance();
  log->Clear();
  table.LoadFromText("");
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].text, "CSVFile Parse failed. data is null or empty");
  // Empty text does not wipe what the table had: the default hero is still there with 60.
  EXPECT_EQ(table.GetDefaultConfig()->HpMaxBase, 60);
}

TEST_F(ConfigsTest, LogDiffReportsChangedValuesOnly) {
  // Without an old value there is nothing to compare, so this stays silent, as does an equal pair.
  // A value that disappears is logged with empty brackets.
  HeroConfigs::LogDiff(std::nullopt, "x");
  HeroConfigs::LogDiff("same", "same");
  HeroConfigs::LogDiff("old", "new");
  HeroConfigs::LogDiff("old", std::nullopt);
  ASSERT_EQ(log->entries().size(), 2u);
  EXPECT_EQ(log->entries()[0].text,
            "<color=blue>New Value detected! Old value = [old], new value = [new]</color>");
  EXPECT_EQ(log->entries()[1].text,
            "<color=blue>New Value detected! Old value = [old], new value = []</color>");
}

TEST(ConfigType, Names) {
  EXPECT_EQ(ToString(ConfigType::Version), "Version");
  EXPECT_EQ(ToString(ConfigType::Level), "Level");
  EXPECT_EQ(ToString(ConfigType::Museum), "Museum");
  EXPECT_EQ(ToString(ConfigType::invalid), "invalid");
  EXPECT_EQ(static_cast<int>(ConfigType::Chest), 10);
  // A value without a name is printed as its number.
  EXPECT_EQ(ToString(static_cast<ConfigType>(40)), "40");
}

}  // namespace
