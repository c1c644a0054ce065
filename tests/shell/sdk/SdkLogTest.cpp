/*
 * Checks how log messages are put together and when they are written. makeMsg joins its parts
 * behind the tag; the writing functions let a message through if NeedLog is set or a leading bool
 * forces it. NeedLog is static, so the fixture resets the SDK before and after each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/SdkTest.h"

namespace {

class SdkLogTest : public ::testing::Test {
 protected:
  SdkLogTest() { sdk::Sdk::ResetForTest(); }
  ~SdkLogTest() override { sdk::Sdk::ResetForTest(); }
  engine::ScopedLogCapture capture;
};

// Bools are written as True and False, numbers in their short form, and parts without a value add
// nothing.
TEST_F(SdkLogTest, PartsAreJoinedWithoutSeparatorBehindTheTag) {
  EXPECT_EQ(sdk::SdkLog::makeMsg("[Is]--", "networkOk", "--", 0, "--", "", "=>", true),
            "Skelvan:[Is]--networkOk--0--=>True");
  struct Case {
    std::string msg;
    std::string expected;
  };
  const std::optional<std::string> absent;
  for (const Case& c : {
           // Reads as False, -1, 0.1, 2.5 and 1700000000123 run together: the float 0.1f must not
           // show its rounding digits.
           Case{sdk::SdkLog::makeMsg(false, -1.0f, 0.1f, 2.5, int64_t{1700000000123}),
                "Skelvan:False-10.12.51700000000123"},
           Case{sdk::SdkLog::makeMsg("a", absent, "b", std::optional<int>(7)), "Skelvan:ab7"},
           Case{sdk::SdkLog::makeMsg(sdk::AnyValue{}, sdk::AnyValue{std::string("t")},
                                     sdk::AnyValue{1.25}, sdk::AnyValue{true}),
                "Skelvan:t1.25True"},
           Case{sdk::SdkLog::makeMsg(static_cast<const char*>(nullptr), "x"), "Skelvan:x"},
       }) {
    EXPECT_EQ(c.msg, c.expected);
  }
}

TEST_F(SdkLogTest, WritesOnlyWhileLoggingIsOnOrWhenForced) {
  sdk::SdkLog::Log("info");
  // A leading bool is the force flag and not a part of the message, so false leaves the decision
  // to NeedLog.
  sdk::SdkLog::Log(false, "info2");
  sdk::SdkLog::LogWarning("warn");
  sdk::SdkLog::LogError(false, "err");
  EXPECT_TRUE(capture->entries().empty());

  // Forced while NeedLog is still off. The text checked below is "forced" without a "True" before
  // it.
  sdk::SdkLog::LogWarning(true, "forced");
  sdk::SdkLog::Log(true, "forced info");
  sdk::SdkTest::NeedLog = true;
  sdk::SdkLog::LogError("on");
  sdk::Sdk::Log("facade");
  // The four refused messages must not turn up later, so the count covers the whole test.
  ASSERT_EQ(capture->entries().size(), 4u);
  EXPECT_EQ(capture->entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(capture->entries()[0].text, "Skelvan:forced");
  EXPECT_EQ(capture->entries()[1].level, engine::LogLevel::Info);
  EXPECT_EQ(capture->entries()[1].text, "Skelvan:forced info");
  EXPECT_EQ(capture->entries()[2].level, engine::LogLevel::Error);
  EXPECT_EQ(capture->entries()[2].text, "Skelvan:on");
  EXPECT_EQ(capture->entries()[3].text, "Skelvan:facade");
}

}  // namespace
