/*
 * Feeds configuration texts to SdkTest::Init through the recorder and checks the flags, the log
 * switch and the typed lookups that result. The text must be set on the recorder before Init asks
 * for it. Init can switch a flag on but leaves one that is already on, which is why rows and tests
 * start from a reset SDK.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/sdk/SdkTest.h"
#include "shell/sdk/ShellLogSwitch.h"
#include "tests/shell/sdk/SdkFixture.h"

namespace {

using SdkTestConfig = SdkFixture;

// Either log or orvanelog turns logging on, and differently cased spellings are accepted. One true
// spelling is enough: TestMode 0 beside testmode true gives true. Numbers other than zero and the
// text "true" count as true; "yes" and an array do not. Text that is not a JSON object changes
// nothing.
TEST_F(SdkTestConfig, TheTestConfigurationTurnsOnLoggingAndTestMode) {
  struct Case {
    std::string config;
    bool needLog;
    bool testMode;
  };
  for (const Case& c : {
           Case{"", false, false},
           Case{"[1]", false, false},
           Case{"not json", false, false},
           Case{R"({"log":false,"testmode":false,"adtest":false})", false, false},
           Case{R"({"log":true})", true, false},
           Case{R"({"orvanelog":true,"log":false})", true, false},
           Case{R"({"TestMode":1})", false, true},
           Case{R"({"TestMode":0,"testmode":true})", false, true},
           Case{R"({"testmode":"true"})", false, true},
           Case{R"({"log":"yes","testmode":[true]})", false, false},
           Case{R"({"LOG":true,"log":true,"testmode":2.5})", true, true},
       }) {
    SCOPED_TRACE(c.config);
    // Without the reset, a flag from one row would stay on in the next. The recorder comes after
    // it, so that it is the bridge Init asks.
    sdk::Sdk::ResetForTest();
    RecordingBridge& bridge = InstallRecorder();
    bridge.stringAnswers["testConfig"] = c.config;
    sdk::SdkTest::Init();
    EXPECT_EQ(sdk::SdkTest::NeedLog, c.needLog);
    EXPECT_EQ(sdk::SdkTest::TestMode, c.testMode);
    EXPECT_EQ(sdk::SdkTest::IsNeedLog(), c.needLog);
    // Test mode alone also opens the switch: {"TestMode":1} leaves NeedLog false but IsLog true.
    EXPECT_EQ(sdk::ShellLogSwitch::IsLog(), c.needLog || c.testMode);
  }
}

TEST_F(SdkTestConfig, AFlagSetBeforeStaysOnAndLoggingReportsTheConfiguration) {
  RecordingBridge& bridge = InstallRecorder();
  bridge.stringAnswers["testConfig"] = R"({"log":true})";
  // The configuration below does not mention test mode, so the flag can only still be true if Init
  // left it alone.
  sdk::SdkTest::TestMode = true;
  sdk::SdkTest::Init();
  EXPECT_TRUE(sdk::SdkTest::TestMode);
  // The line joins the raw text and both flags without separators, and shows the flags as they
  // stand after the configuration was applied.
  EXPECT_TRUE(log.Contains(R"(Skelvan:testConfig--{"log":true}NeedLog=TrueTestMode=True)"))
      << ::testing::PrintToString(Lines());
}

TEST_F(SdkTestConfig, GetTestReadsTypedMembers) {
  RecordingBridge& bridge = InstallRecorder();
  bridge.stringAnswers["testConfig"] = R"({"n":7,"s":"x","b":true,"f":1.5})";
  sdk::SdkTest::Init();
  EXPECT_EQ(sdk::SdkTest::GetTest<int>("n", 0), 7);
  // A member of another type gives the default: the text "x" and, in the next line, 1.5 both yield
  // 3, so a fraction is not cut down to 1.
  EXPECT_EQ(sdk::SdkTest::GetTest<int>("s", 3), 3);
  EXPECT_EQ(sdk::SdkTest::GetTest<int>("f", 3), 3);
  EXPECT_EQ(sdk::SdkTest::GetTest<std::string>("s", "d"), "x");
  EXPECT_EQ(sdk::SdkTest::GetTest<std::string>("absent", "d"), "d");
  EXPECT_EQ(sdk::SdkTest::GetTest<bool>("b", false), true);
  // An empty key gives the default as well.
  EXPECT_EQ(sdk::SdkTest::GetTest<bool>("", true), true);
}

TEST_F(SdkTestConfig, SettersTellTheBridge) {
  RecordingBridge& bridge = InstallRecorder();
  sdk::SdkTest::SetOrvaneLog(true);
  sdk::SdkTest::SetTestMode(true);
  EXPECT_TRUE(sdk::SdkTest::NeedLog);
  EXPECT_TRUE(sdk::SdkTest::TestMode);
  // One Set for each setter, in the order called. The flag travels in the bool argument, with the
  // text left empty.
  ASSERT_EQ(bridge.calls.size(), 2u);
  EXPECT_EQ(bridge.calls[0], (RecordingBridge::Call{"Set", "orvaneLog", 0, true, ""}));
  EXPECT_EQ(bridge.calls[1], (RecordingBridge::Call{"Set", "testMode", 0, true, ""}));
}

}  // namespace
