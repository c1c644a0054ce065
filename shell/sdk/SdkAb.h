#pragma once

#include <cstdint>
#include <string>

#include "shell/sdk/bridge/Callback.h"
#include "shell/sdk/bridge/SdkAction.h"

namespace sdk {

// A/B switches and network time. Init registers one callback with the manager; the bridge's
// "ab_onSuccess" and "ab_onCurrentServerTime" reports, which may come on any thread, are moved to
// the main thread and call the listeners there in the order they were added.
class SdkAb final {
 public:
  static constexpr const char* FUN_RATE_SWITCH = "fun_rate_switch";
  static constexpr const char* FUNC_STATUS = "func_status";

  using Listener = bridge::Callback<struct AbListenerTag, void()>;

  static void Init();
  static void UpdateAllowGameFun();
  // The registered callback; keys compare ignoring case.
  static void OnAction(const std::string& key, int intValue, const std::string& strValue);

  static std::string GetAbStringValue(const std::string& key, const std::string& defaultValue);
  static int32_t GetAbIntValue(const std::string& key, int32_t defaultValue);
  static float GetAbFloatValue(const std::string& key, float defaultValue);
  static bool GetAbBooleanValue(const std::string& key);
  static bool IsRateOpen();
  static bool AllowGameFun();

  static bool HadInitNtpTime();
  // Milliseconds since 1970-01-01 00:00 UTC.
  static int64_t GetCurrentNtpTime();

  // Adding twice calls twice; removing drops the first equal entry. Any thread may add or remove.
  static void AddAbListener(const Listener& action);
  static void RemoveAbListener(const Listener& action);
  static void AddNtpListener(const Listener& action);
  static void RemoveNtpListener(const Listener& action);

  // No callback registered, no listener, nothing cached. For tests.
  static void ResetForTest();
};

}  // namespace sdk
