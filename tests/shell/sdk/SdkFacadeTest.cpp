/*
 * Drives the static Sdk functions and checks what reaches the bridge below them. Two of the tests
 * put a recorder over a fixed bridge, so the call itself can be compared, and the third lets
 * initialisation pick a bridge from damaged settings. The settings come from the fixture's own
 * folder, so a value such as "com.shop" can be traced to the JSON there. Bridge, log switch and
 * test flags are static state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkAb.h"
#include "shell/sdk/SdkTest.h"
#include "shell/sdk/ShellLogSwitch.h"
#include "tests/shell/sdk/SdkFixture.h"

namespace {

using sdk::Sdk;
using Call = RecordingBridge::Call;

using FacadeTest = SdkFixture;

// Runs each row against one shared recorder and compares the first call it caused. A row with no
// argument expects the defaults 0, false and empty text; a row with an argument expects it in the
// string place. HasAmazon takes no argument yet expects "com.shop", the
// facade.shopping_app_package value of the test settings.
TEST_F(FacadeTest, EachNamedOperationIsOneBridgeCallWithItsKeyAndDefaults) {
  struct Case {
    const char* name;
    std::function<void()> run;
    Call expected;
  };
  // clang-format off
  const Case cases[] = {
      {"OnGameEnter", [] { Sdk::OnGameEnter(); }, {"On", "gameEnter", 0, false, ""}},
      {"GetNotchScreen", [] { Sdk::GetNotchScreen(); }, {"GetInt", "notchScreen", 0, false, ""}},
      {"GetBuglyId", [] { Sdk::GetBuglyId(); }, {"GetString", "bugLyId", 0, false, ""}},
      {"IsUpdateUser", [] { Sdk::IsUpdateUser(); }, {"Is", "updateUser", 0, false, ""}},
      {"IsSdkReady", [] { Sdk::IsSdkReady(); }, {"Is", "sdkReady", 0, false, ""}},
      {"IsInstalled", [] { Sdk::IsInstalled("com.a"); }, {"Is", "isInstalled", 0, false, "com.a"}},
      {"HasAmazon", [] { Sdk::HasAmazon(); }, {"Is", "isInstalled", 0, false, "com.shop"}},
      {"LaunchApp", [] { Sdk::LaunchApp("com.b"); }, {"Jump", "launchApp", 0, false, "com.b"}},
      {"Jump2Feedback", [] { Sdk::Jump2Feedback("a@b"); }, {"Jump", "feedback", 0, false, "a@b"}},
      {"Jump2SendEmail", [] { Sdk::Jump2SendEmail("c@d"); }, {"Jump", "sendEmail", 0, false, "c@d"}},
      {"Jump2PrivacyCenter", [] { Sdk::Jump2PrivacyCenter("u1"); }, {"Jump", "privacyCenter", 0, false, "u1"}},
      {"Jump2TermsUse", [] { Sdk::Jump2TermsUse("u2"); }, {"Jump", "termsUse", 0, false, "u2"}},
      {"Jump2GpMark", [] { Sdk::Jump2GpMark(); }, {"Jump", "market", 0, false, ""}},
      {"Jump2Amazon", [] { Sdk::Jump2Amazon(); }, {"Jump", "amazon", 0, false, ""}},
      {"GetAppName", [] { Sdk::GetAppName(); }, {"GetString", "appName", 0, false, ""}},
      {"GetEmail", [] { Sdk::GetEmail(); }, {"GetString", "email", 0, false, ""}},
      {"GetSysLanguageCode", [] { Sdk::GetSysLanguageCode(); }, {"GetString", "sysLanguageCode", 0, false, ""}},
      {"GetSysCountryCode", [] { Sdk::GetSysCountryCode(); }, {"GetString", "sysCountryCode", 0, false, ""}},
      {"GetNetCountryCode", [] { Sdk::GetNetCountryCode(); }, {"GetString", "ab_ntpCountryCode", 0, false, ""}},
      {"CopyTextToClipboard", [] { Sdk::CopyTextToClipboard("txt"); }, {"Set", "copyTextToClipboard", 0, false, "txt"}},
      {"GetHost", [] { Sdk::GetHost(); }, {"GetString", "host", 0, false, ""}},
      {"GetStringConfig", [] { Sdk::GetStringConfig("k1"); }, {"GetString", "config_stringValue", 0, false, "k1"}},
      {"GetBoolConfig", [] { Sdk::GetBoolConfig("k2"); }, {"Is", "config_booleanValue", 0, false, "k2"}},
      {"GetIntConfig", [] { Sdk::GetIntConfig("k3"); }, {"GetInt", "config_intValue", 0, false, "k3"}},
      {"GetDoubleConfig", [] { Sdk::GetDoubleConfig("k4"); }, {"GetDouble", "config_doubleValue", 0, false, "k4"}},
      {"GetHeader", [] { Sdk::GetHeader(); }, {"GetString", "header", 0, false, ""}},
      {"GetGaId", [] { Sdk::GetGaId(); }, {"GetString", "gaId", 0, false, ""}},
      {"GetProductId", [] { Sdk::GetProductId(); }, {"GetString", "productId", 0, false, ""}},
      {"GetVersionCode", [] { Sdk::GetVersionCode(); }, {"GetInt", "versionCode", 0, false, ""}},
      {"GetVersionName", [] { Sdk::GetVersionName(); }, {"GetString", "versionName", 0, false, ""}},
      {"GetPackageName", [] { Sdk::GetPackageName(); }, {"GetString", "packageName", 0, false, ""}},
      {"IsNetworkOk", [] { Sdk::IsNetworkOk(); }, {"Is", "networkOk", 0, false, ""}},
      {"GetMediaSource", [] { Sdk::GetMediaSource(); }, {"GetString", "mediaSource", 0, false, ""}},
      {"GetMediaSourceAdSet", [] { Sdk::GetMediaSourceAdSet(); }, {"GetString", "mediaSourceAdSet", 0, false, ""}},
  };
  // clang-format on
  RecordingBridge& bridge = InstallRecorder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by the rows, so without this calls[0] would stay the call of the
    // first row.
    bridge.calls.clear();
    c.run();
    // Must be fatal: calls[0] below would index an empty vector.
    ASSERT_FALSE(bridge.calls.empty());
    EXPECT_EQ(bridge.calls[0], c.expected);
    // The page jumps read the configuration once, through the manager; nothing else is called.
    for (size_t i = 1; i < bridge.calls.size(); ++i)
      EXPECT_EQ(bridge.calls[i], (Call{"GetString", "util_getConfigJson", 0, false, ""}));
  }
}

TEST_F(FacadeTest, GameInitWithTheFixedBridge) {
  RecordingBridge& bridge = InstallRecorder();
  // This precondition gives the later IsLog check its meaning: the switch has to go from on to off
  // during OnGameInit.
  ASSERT_TRUE(sdk::ShellLogSwitch::IsLog());  // on until the SDK comes up
  Sdk::OnGameInit();

  // Exactly one line may be written with the fixed bridge in place. The assertion is fatal because
  // entries()[0] is read next.
  ASSERT_EQ(log.entries().size(), 1u) << ::testing::PrintToString(Lines());
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.entries()[0].text, "Skelvan:clazz: ");
  int gameInits = 0;
  // The comparison adds 0 or 1, so other operations made during initialisation are passed over and
  // only On calls are counted.
  for (const Call& c : bridge.calls) gameInits += c.op == "On";
  EXPECT_EQ(gameInits, 1);
  // GameInit has to be the last call: whatever initialisation asks of the bridge comes before the
  // announcement.
  EXPECT_EQ(bridge.calls.back(), (Call{"On", "GameInit", 0, false, ""}));
  EXPECT_FALSE(sdk::ShellLogSwitch::IsLog());
  EXPECT_FALSE(sdk::SdkTest::NeedLog);
  EXPECT_FALSE(sdk::SdkTest::TestMode);
  EXPECT_FALSE(Sdk::IsEmptyPackage());
}

// No recorder is installed here, so OnGameInit has to make the bridge itself and meets the damaged
// settings.
TEST_F(FacadeTest, GameInitServesTheEmptyBridgeWhenTheFixedOneCannotBeMade) {
  // The settings lack one ad unit: readable, but not whole.
  std::string broken = kTestBridgeSettings;
  // 18 is the length of the replaced text: 12 for the quoted key, 2 for the colon and space, 4 for
  // the quoted value. The result is still valid JSON, but the member is now a number instead of a
  // text.
  broken.replace(broken.find("\"nat_1_open\": \"o1\""), 18, "\"nat_1_open\": 1");
  // Has to precede OnGameInit, since the fixture's constructor already wrote the intact settings
  // to the same file.
  WriteSettings(broken);
  Sdk::OnGameInit();

  EXPECT_TRUE(Sdk::IsEmptyPackage());
  EXPECT_TRUE(log.Contains("EmptyProxy--Version:SDK_18.1.0"));
  EXPECT_TRUE(log.Contains("Skelvan:clazz: "));
  EXPECT_TRUE(
      log.Contains("Failed to create the fixed bridge: Failed to read the bridge settings "
                   "'Sdk/FixedBridge': config.nat_1_open is not a text"));
  // Three warnings and no more, as many as the lines looked for above.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
  // None of the half-read configuration is served.
  EXPECT_EQ(Sdk::GetString("util_getConfigJson", 0, ""), "");
  // The header section of the file is intact, yet one bad member under config keeps it from being
  // served.
  EXPECT_EQ(Sdk::GetHeader(), "");
  EXPECT_EQ(Sdk::GetHost(), "");
  // The name still comes from placeholders.app_name, while the host above stays empty although the
  // file has a placeholder for it too.
  EXPECT_EQ(Sdk::GetAppName(), "Holder");
  EXPECT_FALSE(sdk::SdkAb::AllowGameFun());
}

}  // namespace
