/*
 * Plays the native runtime from scripted values held in maps. GetStatic and Call look up what a
 * test set before, while Implement keeps the callback object that Incoming later invokes, so both
 * directions of the bridge run without a device.
 */
#include "shell/sdk/bridge/android/FakeNativeHost.h"

#include <stdexcept>

#include "shell/sdk/SdkLog.h"
#include "shell/sdk/bridge/android/AndroidCall.h"

namespace sdk::bridge::android {
namespace {
class FakeObject final : public SdkObject {
 public:
  explicit FakeObject(std::string name) : name_(std::move(name)) {}
  std::string ToString() const override { return name_; }

 private:
  std::string name_;
};
}  // namespace

std::shared_ptr<SdkObject> FakeNativeHost::MakeObject(std::string name) {
  return std::make_shared<FakeObject>(std::move(name));
}

void FakeNativeHost::SetStatic(const std::string& className, const std::string& fieldName,
                               AnyValue value) {
  statics_[{className, fieldName}] = std::move(value);
}

AnyValue FakeNativeHost::GetStatic(const std::string& className, const std::string& fieldName) {
  auto it = statics_.find({className, fieldName});
  // An unset field throws, unlike a method without an answer, which gives an empty AnyValue.
  if (it == statics_.end())
    throw std::runtime_error("Failed to read " + className + "." + fieldName + ": no such field");
  return it->second;
}

AnyValue FakeNativeHost::Call(const AnyValue& target, const std::string& method,
                              const std::vector<AnyValue>& args) {
  // Recorded before the lookup, so calls without an answer show up too. Answers are keyed by
  // method name alone, whatever the target or arguments.
  calls_.push_back({SdkLog::Text(target), method, args});
  auto it = answers_.find(method);
  return it == answers_.end() ? AnyValue{} : it->second;
}

void FakeNativeHost::Implement(const std::string& interfaceName,
                               const std::shared_ptr<AndroidCall>& call) {
  // Only the latest interface is kept; a second Implement replaces the first.
  interface_ = interfaceName;
  implementation_ = call;
}

std::optional<AnyValue> FakeNativeHost::Incoming(const std::string& method,
                                                 const std::vector<AnyValue>& args) {
  if (!implementation_) return std::nullopt;
  return implementation_->Invoke(method, args);
}

}  // namespace sdk::bridge::android
