/*
 * Reads the test configuration from the manager and derives the log and test-mode flags from it.
 * Init stores the text first because GetTest works on that stored copy, then updates both flags
 * and passes the result to the shell's log switch. The two setters change a flag locally and then
 * tell the bridge, leaving the shell's switch alone.
 */
#include "shell/sdk/SdkTest.h"

#include <nlohmann/json.hpp>

#include "shell/sdk/AnyValue.h"
#include "shell/sdk/SdkConst.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/ShellLogSwitch.h"
#include "shell/sdk/bridge/Mgr.h"

namespace sdk {

std::atomic<bool> SdkTest::NeedLog{false};
std::atomic<bool> SdkTest::TestMode{false};
std::string SdkTest::_testConfig;

namespace {
std::optional<bool> ToBool(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>();
  // Any nonzero number counts as true, so 2 and -0.5 do; the text "1" does not convert.
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return true;
    if (s == "false") return false;
  }
  return std::nullopt;
}

// The member, or null when the configuration is no JSON object or lacks it.
nlohmann::json Member(const std::string& config, std::string_view key) {
  // The false argument turns off exceptions: bad JSON yields a discarded value, which is no object
  // and so ends as null.
  nlohmann::json doc = nlohmann::json::parse(config, nullptr, false);
  if (!doc.is_object()) return nullptr;
  auto it = doc.find(std::string(key));
  return it == doc.end() ? nlohmann::json(nullptr) : *it;
}
}  // namespace

template <>
bool SdkTest::GetTest<bool>(std::string_view testKey, bool defaultVal) {
  if (_testConfig.empty() || testKey.empty()) return defaultVal;
  return ToBool(Member(_testConfig, testKey)).value_or(defaultVal);
}

template <>
int SdkTest::GetTest<int>(std::string_view testKey, int defaultVal) {
  if (_testConfig.empty() || testKey.empty()) return defaultVal;
  const nlohmann::json v = Member(_testConfig, testKey);
  // 3.0 parses as a floating-point number and 2147483648 is above the range, so both give the
  // default.
  if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
    return v.get<int>();
  return defaultVal;
}

template <>
std::string SdkTest::GetTest<std::string>(std::string_view testKey, std::string defaultVal) {
  if (_testConfig.empty() || testKey.empty()) return defaultVal;
  const nlohmann::json v = Member(_testConfig, testKey);
  if (v.is_string()) return v.get<std::string>();
  // A number or flag becomes its JSON text, so true gives "true" and 12 gives "12".
  if (v.is_number() || v.is_boolean()) return v.dump();
  return defaultVal;
}

void SdkTest::Init() {
  _testConfig = bridge::Mgr::GetString(SdkConst::TEST_CONFIG, 0, "");
  NeedLog = NeedLog || GetTest<bool>("orvanelog", false) || GetTest<bool>("log", false);
  TestMode = TestMode || GetTest<bool>("TestMode", false) || GetTest<bool>("testmode", false);
  if (NeedLog) {
    SdkLog::Log("testConfig--", _testConfig, "NeedLog=", NeedLog.load(),
                "TestMode=", TestMode.load());
  }
  // Assigned, not combined with the old value: with both flags off, this turns off a shell log
  // that starts on.
  ShellLogSwitch::SetIsLog(TestMode || NeedLog);
}

bool SdkTest::IsNeedLog() { return NeedLog; }

void SdkTest::SetOrvaneLog(bool isLog) {
  NeedLog = isLog;
  bridge::Mgr::Set(SdkConst::ORVANE_LOG, 0, isLog, "", AnyValue{});
}

void SdkTest::SetTestMode(bool isTestMode) {
  TestMode = isTestMode;
  bridge::Mgr::Set(SdkConst::TEST_MODE, 0, isTestMode, "", AnyValue{});
}

void SdkTest::ResetForTest() {
  NeedLog = false;
  TestMode = false;
  _testConfig.clear();
}

}  // namespace sdk
