#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/sdk/bridge/android/NativeHost.h"

namespace sdk::bridge::android {

// A scripted native runtime for tests: the activity text, static fields and method results are
// set beforehand, every call is recorded, and Incoming plays the native side calling the
// implemented interface.
class FakeNativeHost final : public NativeHost {
 public:
  struct CallRecord {
    std::string target;  // the target's text form
    std::string method;
    std::vector<AnyValue> args;
  };

  // A stand-in native object, known by its name.
  static std::shared_ptr<SdkObject> MakeObject(std::string name);

  void SetActivityText(std::optional<std::string> text) { activity_ = std::move(text); }
  void SetStatic(const std::string& className, const std::string& fieldName, AnyValue value);
  // What calls of the method answer from now on (none until set).
  void Answer(const std::string& method, AnyValue result) { answers_[method] = std::move(result); }
  // A native call of the implemented interface's method; none when nothing implements it or the
  // implementation leaves the method to the runtime.
  std::optional<AnyValue> Incoming(const std::string& method, const std::vector<AnyValue>& args);

  const std::vector<CallRecord>& calls() const { return calls_; }
  const std::string& implementedInterface() const { return interface_; }
  const std::shared_ptr<AndroidCall>& implementation() const { return implementation_; }

  std::optional<std::string> ActivityText() override { return activity_; }
  AnyValue GetStatic(const std::string& className, const std::string& fieldName) override;
  AnyValue Call(const AnyValue& target, const std::string& method,
                const std::vector<AnyValue>& args) override;
  void Implement(const std::string& interfaceName,
                 const std::shared_ptr<AndroidCall>& call) override;

 private:
  std::optional<std::string> activity_;
  std::map<std::pair<std::string, std::string>, AnyValue> statics_;
  std::map<std::string, AnyValue> answers_;
  std::vector<CallRecord> calls_;
  std::string interface_;
  std::shared_ptr<AndroidCall> implementation_;
};

}  // namespace sdk::bridge::android
