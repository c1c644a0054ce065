/*
 * Joins two directions of traffic behind the IBridge interface. Requests go out through CallNative
 * to the object in bridge_, while callback registration is handed straight to call_, which
 * receives the native side's reports. Both members are filled by Create, and the registration
 * methods dereference call_ without a check, so an instance is usable only once Create has
 * returned it.
 */
#pragma once

#include <memory>
#include <string>

#include "shell/sdk/bridge/IBridge.h"
#include "shell/sdk/bridge/android/AndroidCall.h"
#include "shell/sdk/bridge/android/AndroidClass.h"

namespace sdk::bridge::android {

// The bridge to a native counterpart, named by the activity's description (AndroidClass):
// requests are method calls on the counterpart's bridge object, its reports come back through an
// AndroidCall. The manager never chooses it in this program.
class AndroidBridge final : public IBridge {
 public:
  // Reads the names, takes the bridge object, creates the callback object and hands it over with
  // Set("game", ...). Throws std::runtime_error when any step fails.
  static std::unique_ptr<AndroidBridge> Create();
  // A fixed text naming this C++ class, not the native class it talks to, whose name comes from
  // AndroidClass.
  std::string className() const override { return "AndroidBridge"; }

  // On, Do and Set discard whatever the native method returns; an exception from the call still
  // reaches the caller.
  void On(const std::string& key, int intValue, const std::string& strValue) override;
  void Do(const std::string& key, int intValue, bool boolValue,
          const std::string& strValue) override;
  // The flag and number requests throw std::runtime_error when the native answer holds a different
  // type, including none.
  bool Is(const std::string& key, int intValue, const std::string& strValue) override;
  bool Jump(const std::string& key, const std::string& strValue, int intValue) override;
  void Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
           const AnyValue& anyObject) override;
  int32_t GetInt(const std::string& key, int intValue, const std::string& strValue) override;
  // A none answer is turned into SdkConst::DEFAULT_STRING instead of an error.
  std::string GetString(const std::string& key, int intValue, const std::string& strValue) override;
  int64_t GetLong(const std::string& key, int intValue, const std::string& strValue) override;
  float GetFloat(const std::string& key, int intValue, const std::string& strValue) override;
  double GetDouble(const std::string& key, int intValue, const std::string& strValue) override;
  AnyValue GetObject(const std::string& key, int intValue, const std::string& strValue) override;

  // The overload is picked by the callback's type, which carries a tag for its kind. Registering
  // through the bridge or directly on the same AndroidCall therefore ends in the same list.
  void addAction(const SdkAction::OnAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::OnAction& cb) override { call_->removeAction(cb); }
  void addAction(const SdkAction::DoAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::DoAction& cb) override { call_->removeAction(cb); }
  void addAction(const SdkAction::IsAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::IsAction& cb) override { call_->removeAction(cb); }
  void addAction(const SdkAction::JumpAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::JumpAction& cb) override { call_->removeAction(cb); }
  void addAction(const SdkAction::SetAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::SetAction& cb) override { call_->removeAction(cb); }
  void addAction(const SdkAction::GetIntAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::GetIntAction& cb) override { call_->removeAction(cb); }
  void addAction(const SdkAction::GetStringAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::GetStringAction& cb) override { call_->removeAction(cb); }
  void addAction(const SdkAction::GetLongAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::GetLongAction& cb) override { call_->removeAction(cb); }
  void addAction(const SdkAction::GetFloatAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::GetFloatAction& cb) override { call_->removeAction(cb); }
  // GetFloatAction and GetDoubleAction have the same signature, both answering an optional float.
  // Their tags alone keep these overloads apart, so the tags must stay distinct.
  void addAction(const SdkAction::GetDoubleAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::GetDoubleAction& cb) override { call_->removeAction(cb); }
  void addAction(const SdkAction::GetObjectAction& cb) override { call_->addAction(cb); }
  void removeAction(const SdkAction::GetObjectAction& cb) override { call_->removeAction(cb); }

  // No iPhone on this side.
  void IOS_SetIsHideIdfaReward(std::function<bool()>) override {}
  // The callbacks passed to these hooks are dropped, not stored, so they are never called from
  // here.
  void IOS_SetIdfaRewardCallback(std::function<void(int)>) override {}
  void IOS_SetIDFACallback(std::function<void()>) override {}
  void IOS_SetAddTipsCallback(std::function<void(const std::string&)>) override {}
  void IOS_SetAudioAction(std::function<void()>, std::function<void()>) override {}

 private:
  // Private so that instances come from Create, with both members below set.
  AndroidBridge() = default;
  // The arguments must be in the native method's own order, as they are sent by position.
  AnyValue CallNative(Method m, std::vector<AnyValue> args);

  // The native bridge object as NativeHost::GetStatic returned it. Create sets it once, and it is
  // the target of each outgoing call.
  AnyValue bridge_;
  // Shared, because AndroidCall also remembers the latest instance and the native side receives it
  // through Set. It can therefore outlive this bridge, and its registered callbacks with it.
  std::shared_ptr<AndroidCall> call_;
};

}  // namespace sdk::bridge::android
