/*
 * Checks how settings text is parsed, which path the settings file gets and what reading a missing
 * file or a folder does. Parse takes the file name only to put it in its reports, while ReadFile
 * and DefaultPath work on temporary folders and on scoped environment variables. The captured log
 * matters as much as the values, since bad input is reported there and not returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/ConfigLoaderSettings.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::testing_support::ScopedEnv;
using engine::testing_support::TempFolder;

TEST(ConfigLoaderSettings, ReadsKeyValueLinesAndReportsTheOthers) {
  engine::ScopedLogCapture log;
  const ConfigLoaderSettings settings = ConfigLoaderSettings::Parse(
      "# where the tables come from\r\n"
      "ConfigSheetBaseUrl = https://sheets.example.test/\r\n"
      "\n"
      "  ConfigSheetDocumentId=abc  \n"
      "just words\n"
      "= no key\n"
      "Query = https://x.test/?a=b\n"
      "DownloadTimeoutSeconds = 30\n"
      "DownloadTimeoutSeconds = 45\n"
      "Empty =",
      "test.conf");
  struct Case {
    const char* key;
    const char* value;
  };
  for (const Case& c : {Case{"ConfigSheetBaseUrl", "https://sheets.example.test/"},
                        Case{"ConfigSheetDocumentId", "abc"}, Case{"Query", "https://x.test/?a=b"},
                        Case{"DownloadTimeoutSeconds", "45"}, Case{"Empty", ""}}) {
    EXPECT_TRUE(settings.HasKey(c.key)) << c.key;
    EXPECT_EQ(settings.GetString(c.key), c.value) << c.key;
  }
  EXPECT_FALSE(settings.HasKey("just words"));
  EXPECT_EQ(settings.GetFloat("DownloadTimeoutSeconds"), 45.0f);
  EXPECT_EQ(settings.GetFloat("Query"), std::nullopt);
  EXPECT_EQ(settings.GetFloat("Missing"), std::nullopt);
  // Taken after the GetFloat calls, so it also shows that a missing key and a text that is no
  // number are not logged.
  EXPECT_EQ(log->entries().size(), 2u);
  EXPECT_TRUE(
      log->Contains("Failed to read line 5 of configuration 'test.conf': not \"key = value\""));
  EXPECT_TRUE(
      log->Contains("Failed to read line 6 of configuration 'test.conf': not \"key = value\""));
}

TEST(ConfigLoaderSettings, FileUnderXdgConfigHomeOrHome) {
  TempFolder folder;
  struct Case {
    const char* name;
    const char* xdg;
    std::filesystem::path expected;
  };
  // Must outlive cases, which keeps only its c_str pointer.
  const std::string xdg = (folder.path() / "xdg").string();
  const std::vector<Case> cases = {
      {"xdg", xdg.c_str(), folder.path() / "xdg" / "game" / "ringbound.conf"},
      {"no xdg", nullptr, folder.path() / "home" / ".config" / "game" / "ringbound.conf"},
      {"relative xdg", "rel", folder.path() / "home" / ".config" / "game" / "ringbound.conf"},
  };
  const std::string home = (folder.path() / "home").string();
  ScopedEnv homeEnv("HOME", home.c_str());
  // Only an absolute XDG_CONFIG_HOME is used; unset or relative, as with "rel", the path falls
  // back to .config under HOME.
  for (const Case& c : cases) {
    ScopedEnv xdgEnv("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(ConfigLoaderSettings::DefaultPath("game"), c.expected) << c.name;
  }
  // With neither variable set there is no folder to build on, and the path is empty.
  ScopedEnv noHome("HOME", nullptr);
  ScopedEnv noXdg("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(ConfigLoaderSettings::DefaultPath("game"), std::filesystem::path());
}

TEST(ConfigLoaderSettings, MissingFileIsEmptyAndQuietAFolderIsReported) {
  TempFolder folder;
  folder.Write("game/ringbound.conf", "DownloadTimeoutSeconds = 12\n");
  engine::ScopedLogCapture log;
  EXPECT_EQ(ConfigLoaderSettings::ReadFile(folder.path() / "game" / "ringbound.conf")
                .GetFloat("DownloadTimeoutSeconds"),
            12.0f);
  EXPECT_FALSE(ConfigLoaderSettings::ReadFile(folder.path() / "none.conf").HasKey("x"));
  // Covers both reads above: a missing file is a normal case and leaves no log line.
  EXPECT_TRUE(log->entries().empty());
  ConfigLoaderSettings::ReadFile(folder.path() / "game");
  EXPECT_TRUE(log->Contains("Failed to read configuration '" + (folder.path() / "game").string() +
                            "': it is a folder"));
}

}  // namespace
