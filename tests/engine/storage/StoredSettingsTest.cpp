/*
 * Holds key-value settings stores to one behaviour by running the same tests against a memory
 * store and an SQLite store. The fixture builds a new store over its own temporary folder for
 * every test, so keys don't leak between tests. The last test covers the shared store instead:
 * SetSettings takes ownership, Settings returns the current store, and replacing a store must
 * write its pending values before the same database is opened again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/storage/MemorySettings.h"
#include "engine/storage/SqliteSettings.h"
#include "engine/storage/StoredSettings.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

// The contract every store keeps, run against each implementation.
struct StoreCase {
  const char* name;
  // Takes the folder so that a store with files can put them there; the memory case ignores it.
  std::function<std::unique_ptr<StoredSettings>(const TempFolder&)> make;
};

class StoredSettingsContract : public ::testing::TestWithParam<StoreCase> {
 protected:
  TempFolder folder_;
  // Must stay declared after folder_: members are built in declaration order and destroyed in
  // reverse, so the store is gone before its folder.
  std::unique_ptr<StoredSettings> store_ = GetParam().make(folder_);
};

TEST_P(StoredSettingsContract, ReadsBackEachTypeAndDefaultsOnMissingKey) {
  StoredSettings& s = *store_;
  EXPECT_FALSE(s.HasKey("n"));
  EXPECT_EQ(s.GetInt("n"), 0);
  EXPECT_EQ(s.GetInt("n", 7), 7);
  EXPECT_EQ(s.GetFloat("f", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("t", "dflt"), "dflt");
  EXPECT_EQ(s.GetString("t"), "");

  s.SetInt("n", -42);
  s.SetFloat("f", 0.25f);
  s.SetString("t", "hello");
  EXPECT_TRUE(s.HasKey("n"));
  EXPECT_EQ(s.GetInt("n", 7), -42);
  EXPECT_EQ(s.GetFloat("f"), 0.25f);
  EXPECT_EQ(s.GetString("t"), "hello");
}

TEST_P(StoredSettingsContract, TypeMismatchGivesDefault) {
  StoredSettings& s = *store_;
  s.SetInt("i", 5);
  s.SetFloat("f", 2.5f);
  s.SetString("s", "12");
  struct Case {
    const char* key;
    bool intDefault, floatDefault, stringDefault;
  };
  for (const Case& c :
       {Case{"i", false, true, true}, Case{"f", true, false, true}, Case{"s", true, true, false}}) {
    SCOPED_TRACE(c.key);
    // No key holds -1, so reading -1 means the default was used. For "i", GetInt gives 5, and 5 ==
    // -1 is false, which matches intDefault. The text "12" must not be parsed as a number.
    EXPECT_EQ(s.GetInt(c.key, -1) == -1, c.intDefault) << "GetInt gave " << s.GetInt(c.key, -1);
    EXPECT_EQ(s.GetFloat(c.key, -1.0f) == -1.0f, c.floatDefault)
        << "GetFloat gave " << s.GetFloat(c.key, -1.0f);
    EXPECT_EQ(s.GetString(c.key, "none") == "none", c.stringDefault)
        << "GetString gave " << s.GetString(c.key, "none");
  }
}

TEST_P(StoredSettingsContract, WritingAnotherTypeReplacesTheValue) {
  StoredSettings& s = *store_;
  s.SetInt("k", 3);
  s.SetString("k", "three");
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "three");
}

TEST_P(StoredSettingsContract, DeleteKeyAndDeleteAll) {
  StoredSettings& s = *store_;
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  s.SetString("c", "3");
  s.DeleteKey("a");
  // Deleting a key that was not set must do nothing.
  s.DeleteKey("missing");
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("b"), 2);
  s.DeleteAll();
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(s.HasKey(key)) << key;
  // DeleteAll empties the store but must leave it usable for new writes.
  s.SetInt("b", 9);
  EXPECT_EQ(s.GetInt("b"), 9);
  EXPECT_TRUE(s.Save());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoredSettingsContract,
    ::testing::Values(
        StoreCase{"Memory", [](const TempFolder&) { return std::make_unique<MemorySettings>(); }},
        StoreCase{
            "Sqlite",
            [](const TempFolder& f) { return std::make_unique<SqliteSettings>("app", f.path()); }}),
    [](const ::testing::TestParamInfo<StoreCase>& param) { return std::string(param.param.name); });

TEST(Settings, DefaultsToMemoryAndCanBeReplaced) {
  // Starts from a new default store, whatever ran earlier in the process.
  SetSettings(nullptr);
  Settings().SetInt("x", 1);
  EXPECT_EQ(Settings().GetInt("x"), 1);

  TempFolder folder;
  auto sqlite = std::make_unique<SqliteSettings>("app", folder.path());
  // Taken before the move, which leaves the unique_ptr empty.
  StoredSettings* installed = sqlite.get();
  SetSettings(std::move(sqlite));
  EXPECT_EQ(&Settings(), installed);
  EXPECT_FALSE(Settings().HasKey("x"));
  Settings().SetString("pending", "yes");

  // Replacing the store destroys the old one, which commits what it had pending.
  SetSettings(nullptr);
  EXPECT_FALSE(Settings().HasKey("pending"));
  // Same name and folder as the destroyed store, so the value can only come from disk.
  SqliteSettings reopened("app", folder.path());
  EXPECT_EQ(reopened.GetString("pending"), "yes");
}

}  // namespace
}  // namespace engine
