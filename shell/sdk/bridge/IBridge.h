#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/sdk/AnyValue.h"
#include "shell/sdk/bridge/SdkAction.h"

namespace sdk::bridge {

// What every bridge to the SDK's outside counterpart offers: the generic operations keyed by action
// keys (SdkConst), registration of the callbacks by which the counterpart reports back, and the
// iPhone hooks. A bridge without an answer returns the SdkConst sentinel of the result type.
// Registration: addAction appends (the same callback twice is called twice); removeAction drops the
// first equal entry and ignores one that is not listed.
class IBridge {
 public:
  virtual ~IBridge() = default;

  virtual void On(const std::string& key, int intValue, const std::string& strValue) = 0;
  virtual void Do(const std::string& key, int intValue, bool boolValue,
                  const std::string& strValue) = 0;
  virtual bool Is(const std::string& key, int intValue, const std::string& strValue) = 0;
  virtual bool Jump(const std::string& key, const std::string& strValue, int intValue) = 0;
  virtual void Set(const std::string& key, int intValue, bool boolValue,
                   const std::string& strValue, const AnyValue& anyObject) = 0;
  virtual int32_t GetInt(const std::string& key, int intValue, const std::string& strValue) = 0;
  virtual std::string GetString(const std::string& key, int intValue,
                                const std::string& strValue) = 0;
  virtual int64_t GetLong(const std::string& key, int intValue, const std::string& strValue) = 0;
  virtual float GetFloat(const std::string& key, int intValue, const std::string& strValue) = 0;
  virtual double GetDouble(const std::string& key, int intValue, const std::string& strValue) = 0;
  virtual AnyValue GetObject(const std::string& key, int intValue, const std::string& strValue) = 0;

  virtual void addAction(const SdkAction::OnAction& cb) = 0;
  virtual void removeAction(const SdkAction::OnAction& cb) = 0;
  virtual void addAction(const SdkAction::DoAction& cb) = 0;
  virtual void removeAction(const SdkAction::DoAction& cb) = 0;
  virtual void addAction(const SdkAction::IsAction& cb) = 0;
  virtual void removeAction(const SdkAction::IsAction& cb) = 0;
  virtual void addAction(const SdkAction::JumpAction& cb) = 0;
  virtual void removeAction(const SdkAction::JumpAction& cb) = 0;
  virtual void addAction(const SdkAction::SetAction& cb) = 0;
  virtual void removeAction(const SdkAction::SetAction& cb) = 0;
  virtual void addAction(const SdkAction::GetIntAction& cb) = 0;
  virtual void removeAction(const SdkAction::GetIntAction& cb) = 0;
  virtual void addAction(const SdkAction::GetStringAction& cb) = 0;
  virtual void removeAction(const SdkAction::GetStringAction& cb) = 0;
  virtual void addAction(const SdkAction::GetLongAction& cb) = 0;
  virtual void removeAction(const SdkAction::GetLongAction& cb) = 0;
  virtual void addAction(const SdkAction::GetFloatAction& cb) = 0;
  virtual void removeAction(const SdkAction::GetFloatAction& cb) = 0;
  virtual void addAction(const SdkAction::GetDoubleAction& cb) = 0;
  virtual void removeAction(const SdkAction::GetDoubleAction& cb) = 0;
  virtual void addAction(const SdkAction::GetObjectAction& cb) = 0;
  virtual void removeAction(const SdkAction::GetObjectAction& cb) = 0;

  virtual void IOS_SetIsHideIdfaReward(std::function<bool()> cb) = 0;
  virtual void IOS_SetIdfaRewardCallback(std::function<void(int)> cb) = 0;
  virtual void IOS_SetIDFACallback(std::function<void()> cb) = 0;
  virtual void IOS_SetAddTipsCallback(std::function<void(const std::string&)> cb) = 0;
  virtual void IOS_SetAudioAction(std::function<void()> audioPause,
                                  std::function<void()> audioResume) = 0;

  // The bridge's class name, as the start-up message names it ("FixedAndroidProxy").
  virtual std::string className() const = 0;
};

}  // namespace sdk::bridge
