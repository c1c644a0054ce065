/*
 * Stands in where no native runtime exists: the three operations here do nothing but throw, each
 * naming what was asked for.
 */
#include "shell/sdk/bridge/android/DesktopNativeHost.h"

#include <stdexcept>

namespace sdk::bridge::android {
namespace {
// Being noreturn, it lets GetStatic and Call end without a return value. Passing "call jump" gives
// "Failed to call jump: the native runtime is not available".
[[noreturn]] void NotAvailable(const std::string& what) {
  throw std::runtime_error("Failed to " + what + ": the native runtime is not available");
}
}  // namespace

AnyValue DesktopNativeHost::GetStatic(const std::string& className, const std::string& fieldName) {
  NotAvailable("read " + className + "." + fieldName);
}

AnyValue DesktopNativeHost::Call(const AnyValue&, const std::string& method,
                                 const std::vector<AnyValue>&) {
  NotAvailable("call " + method);
}

void DesktopNativeHost::Implement(const std::string& interfaceName,
                                  const std::shared_ptr<AndroidCall>&) {
  NotAvailable("implement " + interfaceName);
}

}  // namespace sdk::bridge::android
