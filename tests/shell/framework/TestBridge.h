#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/sdk/SdkConst.h"
#include "shell/sdk/bridge/BuiltInBridge.h"
#include "shell/sdk/bridge/Mgr.h"

// A built-in bridge (network time from the device clock) that records the On keys it sees and
// can be told to have no network time yet.
class TestBridge final : public sdk::bridge::BuiltInBridge {
 public:
  TestBridge() : BuiltInBridge(Values{}, NoAbValues()) {}

  // Installs a fresh one as the manager's bridge.
  static TestBridge& Install() {
    auto bridge = std::make_unique<TestBridge>();
    TestBridge& ref = *bridge;
    sdk::bridge::Mgr::SetBridgeForTest(std::move(bridge));
    return ref;
  }

  bool hasNetworkTime = true;
  std::vector<std::string> onKeys;

  void On(const std::string& key, int intValue, const std::string& strValue) override {
    onKeys.push_back(key);
    BuiltInBridge::On(key, intValue, strValue);
  }
  bool Is(const std::string& key, int intValue, const std::string& strValue) override {
    if (key == sdk::SdkConst::AB_HAS_INIT_NTP_TIME) return hasNetworkTime;
    return BuiltInBridge::Is(key, intValue, strValue);
  }
  std::string className() const override { return "TestBridge"; }

 private:
  static const nlohmann::ordered_json& NoAbValues() {
    static const nlohmann::ordered_json none = nlohmann::ordered_json::object();
    return none;
  }
};
