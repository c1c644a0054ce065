#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/sdk/AnyValue.h"
#include "shell/sdk/bridge/Mgr.h"
#include "shell/sdk/bridge/SdkAction.h"

namespace sdk {

// The SDK facade: device and install facts, network state, outside pages, remote configuration.
// Every named operation is one generic bridge call through the manager with a fixed action key and
// fixed default arguments; missing answers are the SdkConst sentinels, passed on unchanged.
class Sdk final {
 public:
  static constexpr const char* Version = "SDK_18.1.0";

  // The start sequence, once, at the shell start: chooses the bridge, reads the test configuration,
  // registers the A/B callback, names the bridge and tells it the game is up.
  static void OnGameInit();

  // The generic operations, passed to the manager unchanged.
  static void On(const std::string& key, int intValue, const std::string& strValue);
  static void Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue);
  static bool Is(const std::string& key, int intValue, const std::string& strValue);
  static bool Jump(const std::string& key, const std::string& strValue, int intValue);
  static void Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
                  const AnyValue& anyObject);
  static int32_t GetInt(const std::string& key, int intValue, const std::string& strValue);
  static std::string GetString(const std::string& key, int intValue, const std::string& strValue);
  static int64_t GetLong(const std::string& key, int intValue, const std::string& strValue);
  static float GetFloat(const std::string& key, int intValue, const std::string& strValue);
  static double GetDouble(const std::string& key, int intValue, const std::string& strValue);
  static AnyValue GetObject(const std::string& key, int intValue, const std::string& strValue);

  static bool IsEmptyPackage();

  template <class Cb>
  static void addAction(const Cb& cb) {
    bridge::Mgr::addAction(cb);
  }
  template <class Cb>
  static void removeAction(const Cb& cb) {
    bridge::Mgr::removeAction(cb);
  }
  static void IOS_SetIdfaRewardCallback(std::function<void(int)> cb);
  static void IOS_SetIsHideIdfaReward(std::function<bool()> cb);
  static void IOS_SetIDFACallback(std::function<void()> cb);
  static void IOS_SetAddTipsCallback(std::function<void(const std::string&)> cb);
  static void IOS_SetAudioAction(std::function<void()> audioPause,
                                 std::function<void()> audioResume);

  static void Log(const std::string& message);

  // The named operations.
  static void OnGameEnter();
  static int32_t GetNotchScreen();
  static std::string GetBuglyId();
  static bool IsUpdateUser();
  static bool IsSdkReady();
  static bool IsInstalled(const std::string& packageName);
  static bool HasAmazon();
  static bool LaunchApp(const std::string& packageName);
  static void Jump2Feedback(const std::string& eMai);
  static void Jump2SendEmail(const std::string& eMai);
  static bool Jump2PrivacyCenter(const std::string& url);
  static void Jump2TermsUse(const std::string& url);
  static void Jump2GpMark();
  static void Jump2Amazon();
  static std::string GetAppName();
  static std::string GetEmail();
  static std::string GetSysLanguageCode();
  static std::string GetSysCountryCode();
  static std::string GetNetCountryCode();
  static void CopyTextToClipboard(const std::string& text);
  static std::string GetHost();
  static std::string GetStringConfig(const std::string& key);
  static bool GetBoolConfig(const std::string& key);
  static int32_t GetIntConfig(const std::string& key);
  static double GetDoubleConfig(const std::string& key);
  static std::string GetHeader();
  static std::string GetGaId();
  static std::string GetProductId();
  static int32_t GetVersionCode();
  static std::string GetVersionName();
  static std::string GetPackageName();
  static bool IsNetworkOk();
  static std::string GetMediaSource();
  static std::string GetMediaSourceAdSet();

  // Every static state of the SDK back to the start (the chosen bridge, the test flags, the A/B
  // service, the native name table and the built-in bridges' shared values), and the shell's log
  // switch on again. For tests.
  static void ResetForTest();
};

}  // namespace sdk
