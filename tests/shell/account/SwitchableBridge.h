/*
 * Passes every bridge call on to an inner fixed bridge and steps in for just three questions:
 * whether the network is up, the test configuration text, and the configuration JSON. A test
 * changes the public fields at any time, and the next query sees the new value because nothing is
 * cached. For the JSON, the inner text is fetched first and the overrides are laid over its top
 * level. Callbacks are registered with the inner bridge directly.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "shell/sdk/SdkConst.h"
#include "shell/sdk/bridge/FixedAndroidProxy.h"
#include "shell/sdk/bridge/IBridge.h"

// The fixed bridge with a network switch, configuration members of the test's own (the server's
// base address, say) over its configuration JSON, and a test configuration text.
class SwitchableBridge final : public sdk::bridge::IBridge {
 public:
  // Starts as true, so a test that does not care about the network behaves as if online. Changing
  // it raises no event; code notices it when it asks again.
  bool networkOk = true;
  // Only top-level members can be replaced. The ordered type keeps members in the order they were
  // written, so the text handed out stays in the order of the original.
  nlohmann::ordered_json configOverrides = nlohmann::ordered_json::object();
  // This is the answer for the test configuration key whether it was set or not; the inner bridge
  // is not asked.
  std::string testConfig;

  SwitchableBridge() : inner_(sdk::bridge::FixedAndroidProxy::Create()) {}

  void On(const std::string& k, int i, const std::string& s) override { inner_->On(k, i, s); }
  void Do(const std::string& k, int i, bool b, const std::string& s) override {
    inner_->Do(k, i, b, s);
  }
  bool Is(const std::string& k, int i, const std::string& s) override {
    // The number and the string of the query play no part here. All other yes-or-no questions go
    // through.
    if (k == sdk::SdkConst::NETWORK_OK) return networkOk;
    return inner_->Is(k, i, s);
  }
  bool Jump(const std::string& k, const std::string& s, int i) override {
    return inner_->Jump(k, s, i);
  }
  void Set(const std::string& k, int i, bool b, const std::string& s,
           const sdk::AnyValue& a) override {
    inner_->Set(k, i, b, s, a);
  }
  // The number getters are passed on as they are. An override in configOverrides reaches only code
  // that reads the JSON text through GetString.
  int32_t GetInt(const std::string& k, int i, const std::string& s) override {
    return inner_->GetInt(k, i, s);
  }
  std::string GetString(const std::string& k, int i, const std::string& s) override {
    if (k == sdk::SdkConst::TEST_CONFIG) return testConfig;
    std::string value = inner_->GetString(k, i, s);
    // With no overrides the text goes back untouched, without being parsed and written again.
    if (k != sdk::SdkConst::JSON_NAME || configOverrides.empty()) return value;
    // The last argument turns exceptions off: bad text gives a discarded value, which is not an
    // object, so the original string is returned below.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(value, nullptr, false);
    if (!json.is_object()) return value;
    // Each override replaces the whole member or is added at the end; nested objects are not
    // merged. {"a":1,"b":2} with {"b":3,"c":4} over it becomes {"a":1,"b":3,"c":4}.
    for (const auto& [key, member] : configOverrides.items()) json[key] = member;
    return json.dump();
  }
  int64_t GetLong(const std::string& k, int i, const std::string& s) override {
    return inner_->GetLong(k, i, s);
  }
  float GetFloat(const std::string& k, int i, const std::string& s) override {
    return inner_->GetFloat(k, i, s);
  }
  double GetDouble(const std::string& k, int i, const std::string& s) override {
    return inner_->GetDouble(k, i, s);
  }
  sdk::AnyValue GetObject(const std::string& k, int i, const std::string& s) override {
    return inner_->GetObject(k, i, s);
  }

  // One pair of overloads for each callback type, all kept by the inner bridge. What it raises
  // goes straight to the callbacks and does not pass the three special cases above. Adding and
  // removing must go to the same bridge, or a removal would find nothing.
  void addAction(const sdk::bridge::SdkAction::OnAction& cb) override { inner_->addAction(cb); }
  void removeAction(const sdk::bridge::SdkAction::OnAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::DoAction& cb) override { inner_->addAction(cb); }
  void removeAction(const sdk::bridge::SdkAction::DoAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::IsAction& cb) override { inner_->addAction(cb); }
  void removeAction(const sdk::bridge::SdkAction::IsAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::JumpAction& cb) override { inner_->addAction(cb); }
  void removeAction(const sdk::bridge::SdkAction::JumpAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::SetAction& cb) override { inner_->addAction(cb); }
  void removeAction(const sdk::bridge::SdkAction::SetAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::GetIntAction& cb) override { inner_->addAction(cb); }
  void removeAction(const sdk::bridge::SdkAction::GetIntAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::GetStringAction& cb) override {
    inner_->addAction(cb);
  }
  void removeAction(const sdk::bridge::SdkAction::GetStringAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::GetLongAction& cb) override {
    inner_->addAction(cb);
  }
  void removeAction(const sdk::bridge::SdkAction::GetLongAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::GetFloatAction& cb) override {
    inner_->addAction(cb);
  }
  void removeAction(const sdk::bridge::SdkAction::GetFloatAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::GetDoubleAction& cb) override {
    inner_->addAction(cb);
  }
  void removeAction(const sdk::bridge::SdkAction::GetDoubleAction& cb) override {
    inner_->removeAction(cb);
  }
  void addAction(const sdk::bridge::SdkAction::GetObjectAction& cb) override {
    inner_->addAction(cb);
  }
  void removeAction(const sdk::bridge::SdkAction::GetObjectAction& cb) override {
    inner_->removeAction(cb);
  }

  // The callback arrives by value and is moved on, so the inner bridge gets it without a second
  // copy.
  void IOS_SetIsHideIdfaReward(std::function<bool()> cb) override {
    inner_->IOS_SetIsHideIdfaReward(std::move(cb));
  }
  void IOS_SetIdfaRewardCallback(std::function<void(int)> cb) override {
    inner_->IOS_SetIdfaRewardCallback(std::move(cb));
  }
  void IOS_SetIDFACallback(std::function<void()> cb) override {
    inner_->IOS_SetIDFACallback(std::move(cb));
  }
  void IOS_SetAddTipsCallback(std::function<void(const std::string&)> cb) override {
    inner_->IOS_SetAddTipsCallback(std::move(cb));
  }
  void IOS_SetAudioAction(std::function<void()> pause, std::function<void()> resume) override {
    inner_->IOS_SetAudioAction(std::move(pause), std::move(resume));
  }
  // Gives the inner bridge's name, so code that looks at the class name cannot tell that this
  // wrapper is in between.
  std::string className() const override { return inner_->className(); }

 private:
  // Owned by this object alone and set once in the constructor. The forwarding methods use it
  // without a null check.
  std::unique_ptr<sdk::bridge::IBridge> inner_;
};
