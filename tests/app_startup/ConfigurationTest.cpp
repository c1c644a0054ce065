/*
 * Boots the game over a fake web transport, resets the save and then downloads the config tables,
 * to show that their addresses and the timeout come from the installed ConfigLoaderSettings and
 * outlive the reset. The fixture installs those settings and ties HTTP to the frame loop before
 * the test boots. Replies are set by URL, and stepping the driver brings them to the loader's
 * callback.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "foundation/ConfigLoader.h"
#include "foundation/ConfigLoaderSettings.h"
#include "foundation/ConfigProperties.h"
#include "foundation/ConfigsData.h"
#include "foundation/FileDownloader.h"
#include "foundation/Universe.h"
#include "tests/app_startup/StartupFixture.h"

namespace {

const std::string kBase = "https://sheets.example.test";
const std::string kDocument = "0123456789abcdefghijABCDEFGHIJ-_0123456789ab";

class ConfigurationTest : public StartupFixture {
 protected:
  ConfigurationTest() {
    ConfigLoaderSettings configuration;
    configuration.Set(ConfigProperties::kBaseUrlSetting, kBase);
    configuration.Set(ConfigProperties::kDocumentIdSetting, kDocument);
    configuration.Set(FileDownloader::kTimeoutSetting, "7");
    ConfigLoaderSettings::Install(std::move(configuration));
    hook = engine::AttachHttpToFrameLoop(engine);
  }
  // The body runs before the members http and engine are destroyed, so the hook comes off while
  // both still exist. Emptying the configuration keeps this base URL out of later tests.
  ~ConfigurationTest() override {
    engine.RemoveFrameHook(hook);
    ConfigLoaderSettings::Install({});
  }
  engine::ScopedFakeHttp http;
  int hook = 0;
};

// The player's reset deletes every stored setting; where the tables come from is no such setting.
TEST_F(ConfigurationTest, TablesCanStillBeDownloadedAfterTheSaveIsReset) {
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  driver.Step();
  ASSERT_NE(Universe::Instance(), nullptr);
  Universe::Instance()->ResetSave();
  driver.Step(2);
  ASSERT_EQ(engine.activeSceneName(), "Game");

  const std::string exportUrl = kBase + "/spreadsheets/d/" + kDocument + "/export?format=tsv&gid=";
  EXPECT_EQ(ConfigProperties::GetUrl(ConfigType::Hero), exportUrl + "2084682311");
  EXPECT_EQ(FileDownloader::TimeoutSeconds(), 7.0f);

  for (ConfigType kind :
       {ConfigType::Version, ConfigType::Monster, ConfigType::Hero, ConfigType::Weapon,
        ConfigType::Loot, ConfigType::Reward, ConfigType::App, ConfigType::Mission})
    http->SetReply(ConfigProperties::GetUrl(kind),
                   engine::FakeHttpReply::Text(kind == ConfigType::Version ? "2" : "Id\nrow"));
  std::optional<ConfigsData> delivered;
  engine::Object::Create("Loader")->AddComponent<ConfigLoader>()->LoadAll(
      [&](const ConfigsData* data) {
        // A null pointer leaves delivered empty, so the check after the steps fails cleanly
        // instead of reading through null.
        if (data) delivered = *data;
      });
  driver.Step(20);
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->Version, 2);
  ASSERT_FALSE(http->sent().empty());
  EXPECT_EQ(http->sent().front().request.url, exportUrl + "580132204");
  // The text "7" from the constructor is read as 7.0f above and reaches the request as 7.
  EXPECT_EQ(http->sent().front().request.timeoutSeconds, 7);
}

}  // namespace
