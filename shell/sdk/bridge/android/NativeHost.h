#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/sdk/AnyValue.h"

namespace sdk::bridge::android {

class AndroidCall;

// What the native bridge needs of the platform's native runtime: the current activity's text
// form (which carries the bridge description), static fields of native classes, method calls on
// native objects, and native interfaces implemented by a callback object. Native objects travel as
// SdkObject handles inside AnyValue. One host is current: the desktop one, which has no native
// runtime, until a test installs a FakeNativeHost.
class NativeHost {
 public:
  virtual ~NativeHost() = default;

  // The activity's text form; none when there is no activity.
  virtual std::optional<std::string> ActivityText() = 0;
  virtual AnyValue GetStatic(const std::string& className, const std::string& fieldName) = 0;
  // The method's result; none for a method without one.
  virtual AnyValue Call(const AnyValue& target, const std::string& method,
                        const std::vector<AnyValue>& args) = 0;
  // From now on the native side's calls of the interface's methods arrive at call->Invoke.
  virtual void Implement(const std::string& interfaceName,
                         const std::shared_ptr<AndroidCall>& call) = 0;

  static NativeHost& Current();
  // Null restores the desktop host.
  static void SetCurrent(std::unique_ptr<NativeHost> host);
};

}  // namespace sdk::bridge::android
