/*
 * Calls go through the static Mgr methods to a bridge, and with SdkTest::NeedLog on, Mgr writes a
 * line holding the method, key, arguments and any answer. The first test checks the fixed bridge's
 * answers together with those lines. Others install a recording bridge to see when a line is
 * written relative to the call, and what becomes of an exception. The last moves the fixture's
 * clock to check the time answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/sdk/SdkTest.h"
#include "shell/sdk/bridge/Mgr.h"
#include "tests/shell/sdk/SdkFixture.h"

namespace {

using sdk::bridge::Mgr;

using MgrTest = SdkFixture;

// Each row pairs an answer with the single line it logs. Keys are case-sensitive: "networkOk" is
// True while "NetworkOk" is False. A key without a value gives False, an empty string or -1,
// according to the getter.
TEST_F(MgrTest, AnswersOfTheFixedBridgeAndTheirLogLines) {
  sdk::SdkTest::NeedLog = true;
  struct Case {
    std::function<std::string()> call;  // the answer as text
    std::string answer;
    std::string line;
  };
  // makeMsg puts the eight characters "Skelvan:" in front of the value; cutting them off leaves
  // the text as the log shows it, such as "True" for a bool or "2" for a float of 2.
  auto text = [](auto v) { return sdk::SdkLog::makeMsg(v).substr(8); };
  // clang-format off
  const Case cases[] = {
      {[&] { return text(Mgr::Is("networkOk", 0, "")); }, "True", "Skelvan:[Is]--networkOk--0--=>True"},
      {[&] { return text(Mgr::Is("updateUser", 0, "")); }, "False", "Skelvan:[Is]--updateUser--0--=>False"},
      {[&] { return text(Mgr::Is("ab_booleanValue", 0, "fun_rate_switch")); }, "True", "Skelvan:[Is]--ab_booleanValue--0--fun_rate_switch=>True"},
      {[&] { return text(Mgr::Is("ab_booleanValue", 0, "lucky_gold_switch")); }, "False", "Skelvan:[Is]--ab_booleanValue--0--lucky_gold_switch=>False"},
      {[&] { return text(Mgr::Is("allowGameFun", 0, "")); }, "True", "Skelvan:[Is]--allowGameFun--0--=>True"},
      {[&] { return text(Mgr::Is("NetworkOk", 0, "")); }, "False", "Skelvan:[Is]--NetworkOk--0--=>False"},
      {[&] { return Mgr::GetString("appName", 0, ""); }, "Dazo Harrowgild", "Skelvan:[GetString]--appName--0--=>Dazo Harrowgild"},
      {[&] { return Mgr::GetString("sysLanguageCode", 0, ""); }, "en", "Skelvan:[GetString]--sysLanguageCode--0--=>en"},
      {[&] { return Mgr::GetString("ab_ntpCountryCode", 0, ""); }, "US", "Skelvan:[GetString]--ab_ntpCountryCode--0--=>US"},
      {[&] { return Mgr::GetString("sysCountryCode", 0, ""); }, "US", "Skelvan:[GetString]--sysCountryCode--0--=>US"},
      {[&] { return Mgr::GetString("email", 0, ""); }, "e@x.test", "Skelvan:[GetString]--email--0--=>e@x.test"},
      {[&] { return Mgr::GetString("host", 0, ""); }, "h.test", "Skelvan:[GetString]--host--0--=>h.test"},
      {[&] { return Mgr::GetString("gaId", 0, ""); }, "", "Skelvan:[GetString]--gaId--0--=>"},
      {[&] { return Mgr::GetString("ab_stringValue", 0, "missing"); }, "", "Skelvan:[GetString]--ab_stringValue--0--missing=>"},
      {[&] { return Mgr::GetString("ab_stringValue", 0, "game_gold_switch"); }, "1", "Skelvan:[GetString]--ab_stringValue--0--game_gold_switch=>1"},
      {[&] { return text(Mgr::GetInt("versionCode", 0, "")); }, "-1", "Skelvan:[GetInt]--versionCode--0--=>-1"},
      {[&] { return text(Mgr::GetInt("notchScreen", 0, "")); }, "-1", "Skelvan:[GetInt]--notchScreen--0--=>-1"},
      {[&] { return text(Mgr::GetInt("ab_intValue", 0, "lucky_gold_switch")); }, "2", "Skelvan:[GetInt]--ab_intValue--0--lucky_gold_switch=>2"},
      {[&] { return text(Mgr::GetInt("ab_intValue", 0, "missing")); }, "-1", "Skelvan:[GetInt]--ab_intValue--0--missing=>-1"},
      {[&] { return text(Mgr::GetFloat("ab_floatValue", 4, "audit_mode_switch")); }, "2", "Skelvan:[GetFloat]--ab_floatValue--4--audit_mode_switch=>2"},
      {[&] { return text(Mgr::GetFloat("ab_floatValue", 0, "missing")); }, "-1", "Skelvan:[GetFloat]--ab_floatValue--0--missing=>-1"},
      {[&] { return text(Mgr::GetDouble("config_doubleValue", 0, "x")); }, "-1", "Skelvan:[GetDouble]--config_doubleValue--0--x=>-1"},
      {[&] { return text(Mgr::GetLong("x", 0, "")); }, "-1", "Skelvan:[GetLong]--x--0--=>-1"},
      {[&] { return text(Mgr::GetObject("anything", 3, "s")); }, "", "Skelvan:[GetObject]--anything--3--s=>null"},
      {[&] { return text(Mgr::Jump("market", "", 2)); }, "True", "Skelvan:[Jump]--market----2=>True"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clearing first lets the comparison below demand exactly one line for this call.
    log.Clear();
    EXPECT_EQ(c.call(), c.answer);
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
  }
  // Jump answered True for "market", yet no address was opened.
  EXPECT_TRUE(urls->opened().empty());
}

// On, Do and Set write their line first, so it is there even if the bridge then fails; Is can
// write only after the bridge has answered.
TEST_F(MgrTest, ChangesAreLoggedBeforeTheBridgeSeesThemAnswersAfter) {
  sdk::SdkTest::NeedLog = true;
  RecordingBridge& bridge = InstallRecorder();
  std::vector<size_t> linesWhenSeen;
  // Notes how many lines exist at the moment the bridge is called, which is what reveals the
  // order.
  bridge.onCall = [&](const RecordingBridge::Call&) {
    linesWhenSeen.push_back(log.entries().size());
  };
  Mgr::On("gameEnter", 1, "a");
  Mgr::Do("track", 512, false, "{}");
  Mgr::Set("testMode", 0, true, "", sdk::AnyValue{});
  // Reaches the bridge but writes no line of its own, which is why five calls leave only four
  // lines.
  Mgr::Set("PrintLog", 0, false, "message", sdk::AnyValue{});
  Mgr::Is("sdkReady", 0, "");
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "Skelvan:[On]--gameEnter--1--a",
                         "Skelvan:[Do]--track--512--False--{}",
                         "Skelvan:[Set]--testMode--0--True----",
                         "Skelvan:[Is]--sdkReady--0--=>True",
                     }));
  // On sees its own line (1), then Do (2) and Set (3). The PrintLog call adds none, so it still
  // sees 3, and Is sees 3 because its line, the fourth, comes after the answer.
  EXPECT_EQ(linesWhenSeen, (std::vector<size_t>{1, 2, 3, 3, 3}));
  EXPECT_EQ(bridge.calls.size(), 5u);
}

// NeedLog isn't touched here, so the test relies on the flag being off at the start even though
// other tests in this suite turn it on.
TEST_F(MgrTest, WithLoggingOffNothingIsWritten) {
  Mgr::On("gameEnter", 0, "");
  Mgr::Is("networkOk", 0, "");
  Mgr::GetString("header", 0, "");
  Mgr::Set("x", 0, false, "", sdk::AnyValue{});
  EXPECT_TRUE(log.entries().empty()) << ::testing::PrintToString(Lines());
}

TEST_F(MgrTest, ChoosesOnceAndBridgeErrorsReachTheCaller) {
  sdk::bridge::IBridge& first = Mgr::GetBridge();
  // The same address twice shows that the choice of bridge is made once and kept.
  EXPECT_EQ(&Mgr::GetBridge(), &first);
  EXPECT_EQ(first.className(), "FixedAndroidProxy");
  EXPECT_FALSE(Mgr::IsEmptyPackage());

  sdk::SdkTest::NeedLog = true;
  RecordingBridge& bridge = InstallRecorder();
  bridge.throwOnKey = "boom";
  // Mgr lets the exception through instead of answering -1. As the line would have carried the
  // answer, none is written.
  EXPECT_THROW(Mgr::GetInt("boom", 0, ""), std::runtime_error);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(MgrTest, NetworkTimeIsTheDeviceClockInMilliseconds) {
  const int64_t ms = Mgr::GetLong("ab_ntpTime", 0, "");
  // The value needs 64 bits: 1700000000123 is far beyond the range of a 32-bit int.
  EXPECT_EQ(ms, 1700000000123);
  // Integer division drops the 123 ms, leaving 1700000000 to compare with the clock's whole
  // seconds.
  EXPECT_EQ(ms / 1000,
            std::chrono::duration_cast<std::chrono::seconds>(clock_->UtcNow().time_since_epoch())
                .count());
  clock_->Advance(std::chrono::hours(1));
  // One hour is 3600 * 1000 = 3600000 ms. The answer follows the clock, so it is read anew on each
  // call and not cached.
  EXPECT_EQ(Mgr::GetLong("ab_ntpTime", 0, ""), 1700000000123 + 3600000);
}

}  // namespace
