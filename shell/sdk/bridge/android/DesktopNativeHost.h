#pragma once

#include "shell/sdk/bridge/android/NativeHost.h"

namespace sdk::bridge::android {

// The desktop has no native runtime: no activity, and every call fails with std::runtime_error.
class DesktopNativeHost final : public NativeHost {
 public:
  std::optional<std::string> ActivityText() override { return std::nullopt; }
  AnyValue GetStatic(const std::string& className, const std::string& fieldName) override;
  AnyValue Call(const AnyValue& target, const std::string& method,
                const std::vector<AnyValue>& args) override;
  void Implement(const std::string& interfaceName,
                 const std::shared_ptr<AndroidCall>& call) override;
};

}  // namespace sdk::bridge::android
