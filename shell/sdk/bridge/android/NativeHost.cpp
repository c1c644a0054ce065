/*
 * Owns the one current host in a function-local static, created on first use; SetCurrent destroys
 * the former host, so references from Current must not outlive it.
 */
#include "shell/sdk/bridge/android/NativeHost.h"

#include "shell/sdk/bridge/android/DesktopNativeHost.h"

namespace sdk::bridge::android {
namespace {
std::unique_ptr<NativeHost>& SharedHost() {
  static std::unique_ptr<NativeHost> host = std::make_unique<DesktopNativeHost>();
  return host;
}
}  // namespace

NativeHost& NativeHost::Current() { return *SharedHost(); }

void NativeHost::SetCurrent(std::unique_ptr<NativeHost> host) {
  SharedHost() = host ? std::move(host) : std::make_unique<DesktopNativeHost>();
}

}  // namespace sdk::bridge::android
