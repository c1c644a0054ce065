/*
 * Checks how a config value kept as text is converted to the type of the default passed to
 * GetValue, and what comes back and is logged when that fails. WithValue puts a replacement text
 * into the shared table and returns it, the case reads it, and ExpectFailed looks for the warning.
 * Both helpers empty the log, so a read is not judged by entries left from an earlier one.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/tables/AppConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

class AppConfigsTest : public ConfigsFixture {
 protected:
  // The one built-in key, given another text by an override.
  AppConfigs& WithValue(const std::string& value) {
    AppConfigs& table = AppConfigs::Instance();
    table.LoadFromText("Key\tValue\nUseGameBackend\t" + value);
    // Cleared after the load, so that a later check sees what GetValue logs and not what loading
    // logged.
    log->Clear();
    return table;
  }
  void ExpectFailed(const std::string& error) {
    EXPECT_TRUE(log->Contains("AppConfigs failed to convert UseGameBackend, error: " + error))
        << (log->entries().empty() ? "nothing logged" : log->entries().back().text);
    log->Clear();
  }
};

TEST_F(AppConfigsTest, GetValueConvertsTheBuiltInKey) {
  AppConfigs& table = AppConfigs::Instance();
  log->Clear();
  EXPECT_TRUE(table.GetValue("UseGameBackend", false));
  EXPECT_EQ(table.GetValue<std::string>("UseGameBackend", ""), "TRUE");
  EXPECT_TRUE(log->entries().empty());
  EXPECT_EQ(table.GetValue("Missing", 7), 7);
  EXPECT_TRUE(log->Contains("AppConfigs can't find key: Missing"));
}

TEST_F(AppConfigsTest, GetValueReadsEachTypeOrWarnsAndGivesTheDefault) {
  EXPECT_EQ(WithValue(" false ").GetValue("UseGameBackend", true), false);
  EXPECT_EQ(WithValue("True").GetValue("UseGameBackend", false), true);
  EXPECT_EQ(WithValue("-42").GetValue("UseGameBackend", 0), -42);
  EXPECT_EQ(WithValue("+8").GetValue("UseGameBackend", 0), 8);
  // The 0LL default asks for a 64-bit result. The same text with an int default is past
  // 2147483647, so it gives the default 3 and an out of range warning below.
  EXPECT_EQ(WithValue("9000000000").GetValue("UseGameBackend", 0LL), 9000000000LL);
  EXPECT_EQ(WithValue("2.5").GetValue("UseGameBackend", 0.0f), 2.5f);
  EXPECT_EQ(WithValue("-1e3").GetValue("UseGameBackend", 0.0), -1000.0);
  EXPECT_EQ(WithValue(" text with spaces ").GetValue<std::string>("UseGameBackend", ""),
            " text with spaces ");
  EXPECT_TRUE(log->entries().empty());

  EXPECT_EQ(WithValue("yes").GetValue("UseGameBackend", true), true);
  ExpectFailed("'yes' is not true or false");
  EXPECT_EQ(WithValue("1.5").GetValue("UseGameBackend", 3), 3);
  ExpectFailed("'1.5' is not a whole number");
  EXPECT_EQ(WithValue("9000000000").GetValue("UseGameBackend", 3), 3);
  ExpectFailed("'9000000000' is out of range");
  EXPECT_EQ(WithValue("1,5").GetValue("UseGameBackend", 0.5f), 0.5f);
  ExpectFailed("'1,5' is not a number");
  EXPECT_EQ(WithValue("nan").GetValue("UseGameBackend", 0.25), 0.25);
  ExpectFailed("'nan' is not a number");
  EXPECT_EQ(WithValue("").GetValue("UseGameBackend", 4), 4);
  ExpectFailed("'' is not a whole number");
}

}  // namespace
