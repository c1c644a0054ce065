/*
 * Drives the configuration chain over scripted HTTP replies: the version sheet is read first, a
 * newer version makes the chain fetch the sheets, and the result is cached and handed over in one
 * callback. A test usually writes the disk data, scripts replies with ReplyAll, overrides single
 * ones, calls LoadAll and steps the driver, since requests and callbacks advance with the frames.
 * When the update fails or is not needed, the data chosen from disk is delivered instead. The
 * resource root and the persistent folder are process-wide, so the fixture sets them for each test
 * and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/Resources.h"
#include "foundation/ConfigLoader.h"
#include "foundation/ConfigProperties.h"
#include "foundation/ConfigsData.h"
#include "foundation/ConfigsManager.h"
#include "tests/foundation/ConfigsFixture.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kBase = "https://sheets.example.test";
const std::string kDocument = "0123456789abcdefghijABCDEFGHIJ-_0123456789ab";  // 44 characters
// Built from the two constants above, which works because globals of one source file are
// initialised from top to bottom.
const std::string kExport = kBase + "/spreadsheets/d/" + kDocument + "/export?format=tsv&gid=";

// Dereferences SheetId unchecked, so pass only kinds that have a sheet, such as those in kSheets.
std::string Url(ConfigType kind) { return kExport + std::string(*ConfigProperties::SheetId(kind)); }

// Keep this in the order of the requests: the test for a newer version compares the sent addresses
// with it one by one.
const std::vector<ConfigType> kSheets = {ConfigType::Version, ConfigType::Monster, ConfigType::Hero,
                                         ConfigType::Weapon,  ConfigType::Reward,  ConfigType::Loot,
                                         ConfigType::App,     ConfigType::Mission};

// The chain against a fake transport: the built-in resource and the cache live in a temporary
// folder, the program's configuration names the spreadsheet.
class ConfigChainTest : public ConfigsFixture {
 protected:
  ConfigChainTest() : previousRoot(engine::Resources::Root()) {
    engine::Resources::SetRoot(folder.path() / "res");
    ConfigsManager::SetPersistentDataFolder(folder.path() / "data");
    Configure(ConfigProperties::kBaseUrlSetting, kBase);
    Configure(ConfigProperties::kDocumentIdSetting, kDocument);
    hook = engine::AttachHttpToFrameLoop(engine);
    loader = engine::Object::Create("Loader")->AddComponent<ConfigLoader>();
  }
  // The hook goes while the engine still exists: engine belongs to the base class and is destroyed
  // after this body.
  ~ConfigChainTest() override {
    engine.RemoveFrameHook(hook);
    engine::Resources::SetRoot(previousRoot);
    ConfigsManager::SetPersistentDataFolder({});
  }

  void WriteBuiltIn(int version) {
    ConfigsData data;
    data.Version = version;
    data.HeroConfigs = "Id\tHpMaxBase\nhero00\t61";
    folder.Write("res/Configs/master.bytes", data.ToJson());
  }
  // The hero text differs from the one in WriteBuiltIn, so a test can tell which file was chosen
  // even when both versions are equal.
  void WriteCache(int version) {
    ConfigsData data;
    data.Version = version;
    data.HeroConfigs = "cached";
    folder.Write("data/Cache/master.bytes", data.ToJson());
  }
  // Gives each table a body that names its kind, such as "Id\nHero", so a reply stored in the
  // wrong field would show. Later SetReply calls replace single answers.
  void ReplyAll(const std::string& version) {
    for (ConfigType kind : kSheets)
      http->SetReply(Url(kind), engine::FakeHttpReply::Text(kind == ConfigType::Version
                                                                ? version
                                                                : "Id\n" + ToString(kind)));
  }
  // A null result clears delivered, so deliveries is what tells "called with nothing" from "not
  // called yet". The copy lets the checks run after the callback has returned.
  void LoadAll() {
    loader->LoadAll([this](const ConfigsData* data) {
      ++deliveries;
      delivered = data ? std::optional<ConfigsData>(*data) : std::nullopt;
    });
  }
  std::vector<std::string> SentUrls() {
    std::vector<std::string> urls;
    for (const auto& s : http.fake().sent()) urls.push_back(s.request.url);
    return urls;
  }

  engine::testing_support::TempFolder folder;
  std::filesystem::path previousRoot;
  engine::ScopedFakeHttp http;
  int hook = 0;
  ConfigLoader* loader = nullptr;
  int deliveries = 0;
  std::optional<ConfigsData> delivered;
};

TEST_F(ConfigChainTest, SameWebVersionDeliversTheDiskDataAndDownloadsNothingMore) {
  WriteBuiltIn(3);
  // The line ending does not count: the text reads as 3, equal to the disk version, and equal is
  // not newer.
  ReplyAll("3\r\n");
  LoadAll();
  driver.Step(30);
  EXPECT_EQ(deliveries, 1);
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->Version, 3);
  EXPECT_EQ(delivered->HeroConfigs, "Id\tHpMaxBase\nhero00\t61");
  EXPECT_EQ(SentUrls(), (std::vector<std::string>{Url(ConfigType::Version)}));
  EXPECT_EQ(http->lastRequest().timeoutSeconds, 60) << "downloads never stall for good";
}

TEST_F(ConfigChainTest, NewerVersionFetchesEverySheetInKindOrderCachesAndDeliversOnce) {
  WriteBuiltIn(3);
  // The version ends at the tab, so this reads as 4 and the notes are ignored.
  ReplyAll("4\t\tnotes\n");
  LoadAll();
  // Holds the running total of requests after each frame; the difference between two neighbours is
  // the number started in that frame.
  std::vector<size_t> sentPerFrame;
  for (int frame = 0; frame < 20; ++frame) {
    driver.Step();
    sentPerFrame.push_back(http->sent().size());
  }
  EXPECT_EQ(deliveries, 1);
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->Version, 4);
  EXPECT_EQ(delivered->MonsterConfigs, "Id\nMonster");
  EXPECT_EQ(delivered->MissionConfigs, "Id\nMission");
  // The version sheet is requested twice, once for the check and once more as the first of the
  // eight sheets, which makes nine requests.
  std::vector<std::string> expected = {Url(ConfigType::Version)};
  for (ConfigType kind : kSheets) expected.push_back(Url(kind));
  EXPECT_EQ(SentUrls(), expected);
  for (size_t i = 1; i < sentPerFrame.size(); ++i)
    EXPECT_LE(sentPerFrame[i] - sentPerFrame[i - 1], 1u)
        << "sheets start one frame apart; frame " << i;
  const auto cached = ConfigsData::FromJson(folder.Read("data/Cache/master.bytes"));
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->Version, 4);
  EXPECT_EQ(cached->HeroConfigs, "Id\nHero");
  // The next start prefers the newer cache over the built-in data.
  EXPECT_EQ(ConfigLoader::LoadFromDisk()->Version, 4);
}

TEST_F(ConfigChainTest, SheetThatIsNotUtf8IsDeliveredButNotCached) {
  WriteBuiltIn(3);
  ReplyAll("4");
  // The byte 0xE9 would open a three-byte sequence in UTF-8, but the plain letter 'o' follows.
  // That letter is no hex digit either, so it also ends the escape.
  const std::string latin1 = "Id\tName\nhero00\tTh\xe9obald";
  http->SetReply(Url(ConfigType::Hero), engine::FakeHttpReply::Text(latin1));
  LoadAll();
  driver.Step(20);
  EXPECT_EQ(deliveries, 1);
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->Version, 4);
  EXPECT_EQ(delivered->HeroConfigs, latin1);
  // The refused cache write is logged, but not as an error, and the new data still reaches the
  // caller in full.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
  EXPECT_TRUE(log->ContainsSubstring("': a table text is not valid UTF-8"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/Cache/master.bytes"));
}

TEST_F(ConfigChainTest, NonNumericVersionIsZeroAndStartsNoUpdate) {
  // Reads as version 0, which starts no update even though there is nothing on disk to fall back
  // on. The callback still comes once, with null.
  ReplyAll("abc\n");
  LoadAll();  // no built-in data either: none is delivered
  driver.Step(10);
  EXPECT_EQ(deliveries, 1);
  EXPECT_FALSE(delivered);
  EXPECT_EQ(http->sent().size(), 1u);
  EXPECT_TRUE(log->Contains("Built-in file not found"));
  EXPECT_TRUE(log->Contains("Major fail. Can't load built-in configurations!"));
}

TEST_F(ConfigChainTest, FailingSheetsDeliverTheDiskDataOnce) {
  WriteBuiltIn(3);
  ReplyAll("4");
  // Two sheets fail in different ways in the same run, yet the caller must hear back only once,
  // and with the old version 3. Nothing of the sheets that did arrive may be cached.
  http->SetReply(Url(ConfigType::Hero), engine::FakeHttpReply::Text("gone", 404));
  http->SetReply(Url(ConfigType::Loot), engine::FakeHttpReply::Timeout());
  LoadAll();
  driver.Step(30);
  EXPECT_EQ(deliveries, 1);
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->Version, 3);
  EXPECT_TRUE(log->Contains("Hero download failed. HTTP 404"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/Cache/master.bytes"));
}

TEST_F(ConfigChainTest, RedownloadedVersionThatIsNotPositiveCountsAsAFailure) {
  WriteBuiltIn(3);
  ReplyAll("4");
  // Queued replies are used up one per request: the check gets 4 and starts the update, then the
  // download of the same sheet gets 0. That fails the whole run, so version 3 from disk is
  // delivered.
  http->QueueReply(Url(ConfigType::Version), engine::FakeHttpReply::Text("4"));
  http->QueueReply(Url(ConfigType::Version), engine::FakeHttpReply::Text("0"));
  LoadAll();
  driver.Step(30);
  EXPECT_EQ(deliveries, 1);
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->Version, 3);
  EXPECT_TRUE(log->ContainsSubstring("Version download failed."));
}

// Calls the manager directly, because LoadAll would hide its error behind the disk data. A failed
// run calls only the error callback and keeps the error until the next run starts.
TEST_F(ConfigChainTest, NewRunStartsWithoutTheEarlierError) {
  ConfigsManager& manager = ConfigsManager::Instance();
  ReplyAll("7");
  http->SetReply(Url(ConfigType::Weapon), engine::FakeHttpReply::ConnectionFailure("refused"));
  int errors = 0;
  int completions = 0;
  manager.DownloadConfigs([&](const ConfigsData*) { ++completions; },
                          [&](const std::string&) { ++errors; });
  driver.Step(30);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(manager.error());

  http->SetReply(Url(ConfigType::Weapon), engine::FakeHttpReply::Text("Id\nweapon01"));
  // The pointer itself is kept here, not a copy, so the checks below need the manager's data to
  // outlive the callback.
  const ConfigsData* result = nullptr;
  manager.DownloadConfigs(
      [&](const ConfigsData* data) {
        result = data;
        ++completions;
      },
      [&](const std::string&) { ++errors; });
  // Checked before the next frame: the old error is cleared inside the DownloadConfigs call, not
  // when the new run completes.
  EXPECT_FALSE(manager.error());
  driver.Step(30);
  EXPECT_EQ(completions, 1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Version, 7);
  EXPECT_EQ(result->WeaponConfigs, "Id\nweapon01");
}

TEST_F(ConfigChainTest, KindWithoutSheetEndsWithoutCallback) {
  EXPECT_EQ(ConfigProperties::GetUrl(ConfigType::World), "");
  EXPECT_EQ(ConfigProperties::GetUrl(ConfigType::invalid), "");
  EXPECT_EQ(ConfigProperties::GetUrl(ConfigType::Hero), kExport + "2084682311");
  int calls = 0;
  // Passed as both the success and the error callback, so a zero count proves that neither was
  // called.
  auto count = [&](ConfigType, const std::string&) { ++calls; };
  ConfigsManager::Instance().DownloadConfig(ConfigType::World, count, count);
  ConfigsManager::Instance().DownloadConfig(ConfigType::invalid, count, count);
  driver.Step(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(http->sent().size(), 0u);
}

TEST_F(ConfigChainTest, RefusedAddressesMakeTheDownloadFailNotStall) {
  WriteBuiltIn(2);
  // One address without TLS, one with a foreign scheme and one with a space. Each is refused
  // before a request is made, and the callback must still arrive within three frames.
  for (const std::string& base : {std::string("http://sheets.example.test"), std::string("ftp://x"),
                                  std::string("https://a b")}) {
    SCOPED_TRACE(base);
    Configure(ConfigProperties::kBaseUrlSetting, base);
    log->Clear();
    // The fixture's counter adds up over runs, so it starts again for each address.
    deliveries = 0;
    LoadAll();
    driver.Step(3);
    EXPECT_EQ(deliveries, 1);
    EXPECT_TRUE(log->ContainsSubstring("Failed to use configuration sheet address '" + base + "'"));
  }
  Configure(ConfigProperties::kBaseUrlSetting, kBase);
  Configure(ConfigProperties::kDocumentIdSetting, "short");
  log->Clear();
  EXPECT_EQ(ConfigProperties::GetUrl(ConfigType::Hero), "");
  EXPECT_TRUE(log->ContainsSubstring("Failed to use configuration document id 'short'"));
  // Drops the settings made so far; with only the base address put back, the document id is
  // missing rather than malformed.
  ConfigLoaderSettings::Install({});
  Configure(ConfigProperties::kBaseUrlSetting, kBase);
  EXPECT_EQ(ConfigProperties::GetUrl(ConfigType::Hero), "") << "no built-in document";
  // Counts over the whole test, so none of the refused addresses led to a request.
  EXPECT_EQ(http->sent().size(), 0u);
}

// The cache wins only with a strictly greater version: 9 against 9 stays built-in, 10 against 9
// takes the cache. A cache that cannot be parsed is passed over, and without built-in data there
// is no result at all.
TEST_F(ConfigChainTest, DiskChoiceBetweenBuiltInAndCache) {
  WriteCache(9);
  EXPECT_FALSE(ConfigLoader::LoadFromDisk()) << "no built-in data: none, even with a cache";
  WriteBuiltIn(9);
  EXPECT_EQ(ConfigLoader::LoadFromDisk()->HeroConfigs, "Id\tHpMaxBase\nhero00\t61")
      << "equal: built-in";
  WriteCache(10);
  EXPECT_EQ(ConfigLoader::LoadFromDisk()->HeroConfigs, "cached");
  folder.Write("data/Cache/master.bytes", "not json");
  EXPECT_EQ(ConfigLoader::LoadFromDisk()->Version, 9);
  EXPECT_TRUE(log->Contains("Loading built-in config at Configs/master"));
}

TEST(ConfigsManager, ParseVersion) {
  // Blanks around the number are skipped and the text ends at a tab or line break. What remains
  // must be a whole number with at most one sign: "2.5" gives 0, not 2, and 99999999999 gives 0
  // because it exceeds an int.
  const std::vector<std::pair<const char*, int>> cases = {
      {"4", 4},   {" 12 \r\nx", 12}, {"3\tmore", 3}, {"", 0},    {"abc", 0},
      {"2.5", 0}, {"-3", -3},        {"+6", 6},      {"+-6", 0}, {"99999999999", 0},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(ConfigsManager::ParseVersion(text), expected) << text;
}

TEST(ConfigsData, SetDataFillsFieldsAndJsonRoundTrips) {
  engine::ScopedLogCapture log;
  ConfigsData data;
  data.SetData(ConfigType::Monster, "m");
  data.SetData(ConfigType::Monster, "m2");
  // Accepted without a log line, but the number stays 0 until Version is assigned, so a caller has
  // to do both.
  data.SetData(ConfigType::Version, "5");
  data.SetData(ConfigType::App, "a");
  EXPECT_EQ(data.MonsterConfigs, "m2");
  EXPECT_EQ(data.AppConfigs, "a");
  EXPECT_FALSE(data.HeroConfigs);
  EXPECT_EQ(data.Version, 0) << "the number is set apart";
  data.Version = 5;
  EXPECT_EQ(log->entries().size(), 0u);
  data.SetData(ConfigType::World, "w");
  EXPECT_TRUE(log->Contains("ConfigsData not handling configs for type: World"));

  const auto back = ConfigsData::FromJson(data.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Version, 5);
  EXPECT_EQ(back->MonsterConfigs, "m2");
  EXPECT_EQ(back->AppConfigs, "a");
  EXPECT_FALSE(back->HeroConfigs);
  // Reading back fills the named fields only; Data() is empty although MonsterConfigs and
  // AppConfigs are set.
  EXPECT_TRUE(back->Data().empty());

  // Version must be present, be a number and fit its type: 18446744073709551615 is 2^64 - 1 and
  // must be refused, not wrapped to -1. A table field that is not text spoils the whole document.
  for (const char* bad :
       {"", "[]", "{}", "{\"Version\":\"1\"}", "{\"Version\":1,\"HeroConfigs\":3}",
        "{\"Version\":18446744073709551615}", "{\"Version\":1"})
    EXPECT_FALSE(ConfigsData::FromJson(bad)) << bad;
}

}  // namespace
