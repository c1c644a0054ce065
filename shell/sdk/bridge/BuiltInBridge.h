#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "shell/sdk/bridge/CallbackList.h"
#include "shell/sdk/bridge/IBridge.h"

namespace sdk::bridge {

// A bridge that answers every request inside the program, from built-in values: device and
// install facts, the configuration JSON, A/B switches, network time from the device clock. It
// simulates the callbacks of a successful ad show and may open the configured privacy and terms
// pages. The three built-in bridges (fixed, empty, default) differ only in their values; this base
// holds the behaviour. Requests are answered on the caller's thread; the simulated ad callbacks
// run on that thread too, before the request returns.
class BuiltInBridge : public IBridge {
 public:
  void On(const std::string& key, int intValue, const std::string& strValue) override;
  void Do(const std::string& key, int intValue, bool boolValue,
          const std::string& strValue) override;
  bool Is(const std::string& key, int intValue, const std::string& strValue) override;
  bool Jump(const std::string& key, const std::string& strValue, int intValue) override;
  void Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
           const AnyValue& anyObject) override;
  int32_t GetInt(const std::string& key, int intValue, const std::string& strValue) override;
  std::string GetString(const std::string& key, int intValue, const std::string& strValue) override;
  int64_t GetLong(const std::string& key, int intValue, const std::string& strValue) override;
  float GetFloat(const std::string& key, int intValue, const std::string& strValue) override;
  double GetDouble(const std::string& key, int intValue, const std::string& strValue) override;
  AnyValue GetObject(const std::string& key, int intValue, const std::string& strValue) override;

  void addAction(const SdkAction::OnAction& cb) override { onActions_.Add(cb); }
  void removeAction(const SdkAction::OnAction& cb) override { onActions_.Remove(cb); }
  void addAction(const SdkAction::DoAction& cb) override { doActions_.Add(cb); }
  void removeAction(const SdkAction::DoAction& cb) override { doActions_.Remove(cb); }
  void addAction(const SdkAction::IsAction& cb) override { isActions_.Add(cb); }
  void removeAction(const SdkAction::IsAction& cb) override { isActions_.Remove(cb); }
  void addAction(const SdkAction::JumpAction& cb) override { jumpActions_.Add(cb); }
  void removeAction(const SdkAction::JumpAction& cb) override { jumpActions_.Remove(cb); }
  void addAction(const SdkAction::SetAction& cb) override { setActions_.Add(cb); }
  void removeAction(const SdkAction::SetAction& cb) override { setActions_.Remove(cb); }
  void addAction(const SdkAction::GetIntAction& cb) override { getIntActions_.Add(cb); }
  void removeAction(const SdkAction::GetIntAction& cb) override { getIntActions_.Remove(cb); }
  void addAction(const SdkAction::GetStringAction& cb) override { getStringActions_.Add(cb); }
  void removeAction(const SdkAction::GetStringAction& cb) override { getStringActions_.Remove(cb); }
  void addAction(const SdkAction::GetLongAction& cb) override { getLongActions_.Add(cb); }
  void removeAction(const SdkAction::GetLongAction& cb) override { getLongActions_.Remove(cb); }
  void addAction(const SdkAction::GetFloatAction& cb) override { getFloatActions_.Add(cb); }
  void removeAction(const SdkAction::GetFloatAction& cb) override { getFloatActions_.Remove(cb); }
  void addAction(const SdkAction::GetDoubleAction& cb) override { getDoubleActions_.Add(cb); }
  void removeAction(const SdkAction::GetDoubleAction& cb) override { getDoubleActions_.Remove(cb); }
  void addAction(const SdkAction::GetObjectAction& cb) override { getObjectActions_.Add(cb); }
  void removeAction(const SdkAction::GetObjectAction& cb) override { getObjectActions_.Remove(cb); }

  void IOS_SetIsHideIdfaReward(std::function<bool()>) override {}
  void IOS_SetIdfaRewardCallback(std::function<void(int)>) override {}
  void IOS_SetIDFACallback(std::function<void()>) override {}
  void IOS_SetAddTipsCallback(std::function<void(const std::string&)>) override {}
  void IOS_SetAudioAction(std::function<void()>, std::function<void()>) override {}

 protected:
  struct Values {
    std::string testConfig;  // the test configuration JSON text
    std::string appName;
    std::string email;
    std::string host;
    std::string header;      // the device-header JSON text ("" for none)
    std::string configJson;  // the configuration JSON text ("" for none)
    bool opensPages = true;
    bool showOrLoadAdAnswer = true;
  };
  // abValues: the class's shared A/B values, which outlive every bridge of the class.
  BuiltInBridge(Values values, const nlohmann::ordered_json& abValues);

 private:
  void RunShow(const std::vector<const char*>& keys, int position);
  void OpenPage(bool privacy);
  const nlohmann::ordered_json* AbMember(const std::string& name) const;

  Values values_;
  const nlohmann::ordered_json& abValues_;
  std::string _privacyUrl;
  std::string _termsOfUsUrl;
  // Simulated ad shows since the bridge was created.
  int fullAdTimes = 0;
  int rewardAdTimes = 0;

  CallbackList<SdkAction::OnAction> onActions_;
  CallbackList<SdkAction::DoAction> doActions_;
  CallbackList<SdkAction::IsAction> isActions_;
  CallbackList<SdkAction::JumpAction> jumpActions_;
  CallbackList<SdkAction::SetAction> setActions_;
  CallbackList<SdkAction::GetIntAction> getIntActions_;
  CallbackList<SdkAction::GetStringAction> getStringActions_;
  CallbackList<SdkAction::GetLongAction> getLongActions_;
  CallbackList<SdkAction::GetFloatAction> getFloatActions_;
  CallbackList<SdkAction::GetDoubleAction> getDoubleActions_;
  CallbackList<SdkAction::GetObjectAction> getObjectActions_;
};

}  // namespace sdk::bridge
