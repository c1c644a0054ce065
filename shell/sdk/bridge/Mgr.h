#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/sdk/AnyValue.h"
#include "shell/sdk/bridge/IBridge.h"
#include "shell/sdk/bridge/SdkAction.h"

namespace sdk::bridge {

// The bridge manager: chooses the one bridge at its first call (the fixed in-process bridge, or
// the empty one when that cannot be created), keeps it for the life of the process and forwards
// every call to it. Each generic call writes one SDK log message (shown only while SDK logging is
// on): calls that change something before forwarding, calls that answer after, with the answer
// behind "=>". Errors of a bridge operation reach the caller. Not locked: the bridge is chosen on
// the main thread at the shell start, later calls only read it.
class Mgr final {
 public:
  static IBridge& GetBridge();
  static bool IsEmptyPackage();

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

  // Registration and the iPhone hooks pass through without a log message.
  template <class Cb>
  static void addAction(const Cb& cb) {
    GetBridge().addAction(cb);
  }
  template <class Cb>
  static void removeAction(const Cb& cb) {
    GetBridge().removeAction(cb);
  }
  static void IOS_SetIsHideIdfaReward(std::function<bool()> cb);
  static void IOS_SetIdfaRewardCallback(std::function<void(int)> cb);
  static void IOS_SetIDFACallback(std::function<void()> cb);
  static void IOS_SetAddTipsCallback(std::function<void(const std::string&)> cb);
  static void IOS_SetAudioAction(std::function<void()> audioPause,
                                 std::function<void()> audioResume);

  // Tests: serve this bridge from now on (null: choose again at the next call).
  static void SetBridgeForTest(std::unique_ptr<IBridge> bridge);
};

}  // namespace sdk::bridge
