/*
 * Builds a bridge from the strictly loaded settings with the default pages and backend put in
 * place of the regular ones, and holds the A/B values its instances share.
 */
#include "shell/sdk/bridge/DefaultProxy.h"

#include "shell/sdk/bridge/BridgeSettings.h"

namespace sdk::bridge {
namespace {
nlohmann::ordered_json BuiltInAb() {
  return {{"fun_rate_switch", 1},
          {"lucky_gold_switch", 2},
          {"audit_mode_switch", 2},
          {"lucky_gift_switch", 1},
          {"game_gold_switch", 1}};
}

// Created on first use and kept until the program ends, which lets bridges hold a reference to it.
nlohmann::ordered_json& SharedAb() {
  static nlohmann::ordered_json ab = BuiltInAb();
  return ab;
}
}  // namespace

std::unique_ptr<DefaultProxy> DefaultProxy::Create() {
  BridgeSettings s = BridgeSettings::Load();
  // These replacements must come before ConfigText, which copies the addresses into the text.
  s.privacyUrl = s.defaultPrivacyUrl;
  s.termsUrl = s.defaultTermsUrl;
  s.backendUrl = s.defaultBackendUrl;
  Values v;
  v.testConfig = R"({"log":true,"testmode":true,"adtest":true})";
  v.appName = s.placeholderAppName;
  v.email = s.email;
  v.host = s.host;
  // The header and the configuration carry different product ids here.
  v.header = s.HeaderText(21001);
  v.configJson = s.ConfigText(2559);
  v.opensPages = false;
  return std::unique_ptr<DefaultProxy>(new DefaultProxy(std::move(v), SharedAb()));
}

void DefaultProxy::SetTestJson(nlohmann::ordered_json obj) { SharedAb() = std::move(obj); }
const nlohmann::ordered_json& DefaultProxy::GetTestJson() { return SharedAb(); }
void DefaultProxy::ResetForTest() { SharedAb() = BuiltInAb(); }

}  // namespace sdk::bridge
