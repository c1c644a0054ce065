#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace sdk {

// The bridge's test configuration: a JSON object that can turn on SDK logging ("orvanelog",
// "log") and test mode ("TestMode", "testmode"). The flags only ever turn on during Init.
class SdkTest final {
 public:
  static void Init();
  static bool IsNeedLog();
  static void SetOrvaneLog(bool isLog);
  static void SetTestMode(bool isTestMode);
  // The member testKey of the test configuration as T (bool, int or text); defaultVal when the
  // configuration or the key is empty, the text is no JSON object, the member is absent or does not
  // convert. A number converts to a flag as "not zero". Parsed anew at every call.
  template <class T>
  static T GetTest(std::string_view testKey, T defaultVal);

  // Read from any thread (the log gate).
  static std::atomic<bool> NeedLog;
  static std::atomic<bool> TestMode;

  // Back to the start state, for tests.
  static void ResetForTest();

 private:
  static std::string _testConfig;
};

template <>
bool SdkTest::GetTest<bool>(std::string_view testKey, bool defaultVal);
template <>
int SdkTest::GetTest<int>(std::string_view testKey, int defaultVal);
template <>
std::string SdkTest::GetTest<std::string>(std::string_view testKey, std::string defaultVal);

}  // namespace sdk
