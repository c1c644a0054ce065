/*
 * Checks the store that keeps progress as a table of texts in the stored settings. Each change
 * writes the table as JSON together with its HMAC-SHA1 under a configured key and a version
 * number, and a newly created store reads the three back and starts empty if they do not fit. The
 * store is a single shared instance, so a test simulates the next start by destroying it and
 * asking for it again. The key has to be configured before that.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/ConfigLoaderSettings.h"
#include "progression/SaveFile.h"

namespace {

// Sixty-four printable characters; a test below shows that 63 are refused. The MACs below depend
// on this text, so changing it means working them out again.
const std::string kKey = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?";

// The MACs below are worked out apart from the code, with
//   printf '%s' '<text>' | openssl dgst -sha1 -hmac "$key"
const char* kTwoEntries = R"({"coins":"120","name":"Ann"})";
const char* kTwoEntriesMac = "682923f558b238374f833db111816b59e44f95c5";
const char* kOneEntry = R"({"coins":"120"})";
const char* kOneEntryMac = "29f46d196db884f89ee0a0a0823ad8bc633e6d17";

class SaveFileTest : public ::testing::Test {
 protected:
  // Installs the key before a test body can create the store.
  SaveFileTest() { Configure(kKey); }

  static void Configure(const std::string& key) {
    ConfigLoaderSettings configuration;
    configuration.Set(SaveFile::kKeySetting, key);
    ConfigLoaderSettings::Install(configuration);
  }
  // Writes the three settings directly, past the store, so a test can plant combinations that the
  // store itself would not write.
  static void Store(const std::string& data, const std::string& hash, int version = 1) {
    engine::Settings().SetString(SaveFile::kDataKey, data);
    engine::Settings().SetString(SaveFile::kHashKey, hash);
    engine::Settings().SetInt(SaveFile::kVersionKey, version);
  }
  // A new store over what stored settings hold, as at the next start.
  SaveFile& Reopen() {
    // References obtained from the store before this call are no longer valid; use the returned
    // one.
    if (SaveFile::IsCreated()) SaveFile::Instance().Destroy();
    driver.Step();
    return SaveFile::Instance();
  }

  engine::Engine engine;
  // The driver refers to the engine, so the engine must be declared first and is destroyed after
  // it.
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture log;
};

TEST_F(SaveFileTest, EachSetIsSavedAtOnceWithItsMacAndVersion) {
  SaveFile& file = SaveFile::Instance();
  EXPECT_TRUE(log->Contains("Loading progress: {}"));
  // SetData and SaveString fill the same table, which is why the second save holds both entries.
  file.SetData("coins", "120");
  EXPECT_EQ(engine::Settings().GetString(SaveFile::kDataKey), kOneEntry);
  EXPECT_EQ(engine::Settings().GetString(SaveFile::kHashKey), kOneEntryMac);
  file.SaveString("name", "Ann");
  EXPECT_TRUE(log->Contains(std::string("Saving progress... ") + kTwoEntries));
  EXPECT_EQ(engine::Settings().GetString(SaveFile::kDataKey), kTwoEntries);
  EXPECT_EQ(engine::Settings().GetString(SaveFile::kHashKey), kTwoEntriesMac);
  EXPECT_EQ(engine::Settings().GetInt(SaveFile::kVersionKey), 1);
  EXPECT_FALSE(log->ContainsSubstring(kKey)) << "the key is never logged";

  SaveFile& again = Reopen();
  EXPECT_EQ(again.GetData("coins", "none"), "120");
  EXPECT_EQ(again.LoadString("name", "none"), "Ann");
  EXPECT_EQ(again.GetData("lives", "none"), "none");
  EXPECT_TRUE(log->Contains(std::string("Loading progress: ") + kTwoEntries));
}

TEST_F(SaveFileTest, OnlyAnUntouchedTextOfVersionOneIsLoaded) {
  std::string changedByte = kTwoEntries;
  // Index 10 is the first digit of the coins, after the ten characters {"coins":".
  changedByte[10] = '9';  // "120" becomes "920"
  std::string changedMac = kTwoEntriesMac;
  // The last of the 40 hex digits, a 5, becomes a 4.
  changedMac[39] = '4';
  struct Case {
    const char* name;
    std::string data;
    std::string hash;
    int version;
    bool loaded;
  };
  // Every case after the first differs from it in one value, so a refusal can be traced to that
  // value. The capitals spell the same MAC, but the comparison is by exact text.
  const Case cases[] = {
      {"as written", kTwoEntries, kTwoEntriesMac, 1, true},
      {"a changed byte", changedByte, kTwoEntriesMac, 1, false},
      {"a changed hash", kTwoEntries, changedMac, 1, false},
      {"the hash in capitals", kTwoEntries, "682923F558B238374F833DB111816B59E44F95C5", 1, false},
      {"no hash", kTwoEntries, "", 1, false},
      {"version 2", kTwoEntries, kTwoEntriesMac, 2, false},
      {"no version", kTwoEntries, kTwoEntriesMac, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Settings().DeleteAll();
    Store(c.data, c.hash, c.version);
    SaveFile& file = Reopen();
    // A refused text is dropped as a whole: the table is empty, not partly filled.
    EXPECT_EQ(file.Table().size(), c.loaded ? 2u : 0u);
    EXPECT_EQ(file.GetData("coins", "none"), c.loaded ? "120" : "none");
  }
}

TEST_F(SaveFileTest, AMatchingTextThatIsNoTableOfTextsStartsEmpty) {
  // {"coins":120} with its MAC: a number where a text belongs.
  Store(R"({"coins":120})", "6aa296f50d99548c2f1b5cee53a189919753dfbf");
  EXPECT_TRUE(SaveFile::Instance().Table().empty());
  EXPECT_TRUE(log->Contains("Failed to load progress: it is no table of texts"));
}

TEST_F(SaveFileTest, WithoutAUsableKeyNothingIsLoadedOrSaved) {
  // An empty key, one of 63 characters, and one of 64 that ends in an unprintable character. The
  // trace names the length instead of the key.
  for (const std::string& key : {std::string(), kKey.substr(1), kKey.substr(1) + "\x7f"}) {
    SCOPED_TRACE(key.size());
    engine::Settings().DeleteAll();
    // Text and MAC are valid under the usual key, so the configured key is the one reason left not
    // to load them.
    Store(kTwoEntries, kTwoEntriesMac);
    Configure(key);
    log->Clear();
    SaveFile& file = Reopen();
    EXPECT_TRUE(file.Table().empty());
    file.SetData("coins", "5");
    EXPECT_EQ(file.GetData("coins", ""), "5") << "kept for the run";
    EXPECT_EQ(engine::Settings().GetString(SaveFile::kDataKey), kTwoEntries) << "not overwritten";
    EXPECT_TRUE(
        log->ContainsSubstring("Failed to save progress: the configuration's 'SaveFileKey'"));
    EXPECT_TRUE(
        log->ContainsSubstring("Failed to load progress: the configuration's 'SaveFileKey'"));
    // Every text contains the empty string, so the check would fail for the empty key.
    if (!key.empty()) EXPECT_FALSE(log->ContainsSubstring(key));
  }
}

TEST_F(SaveFileTest, ResetDeletesEveryStoredSettingAndTheStore) {
  SaveFile::Instance().SetData("coins", "120");
  // A setting the store did not write, to show that Reset clears the stored settings as a whole.
  engine::Settings().SetString("profile-v12-00", "{}");
  SaveFile::Instance().Reset();
  EXPECT_FALSE(SaveFile::IsCreated());
  for (const char* key :
       {SaveFile::kDataKey, SaveFile::kHashKey, SaveFile::kVersionKey, "profile-v12-00"})
    EXPECT_FALSE(engine::Settings().HasKey(key)) << key;
}

}  // namespace
