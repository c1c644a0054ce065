/*
 * Builds a bridge from whatever settings can be read, with everything switched off, and holds the
 * A/B values its instances share.
 */
#include "shell/sdk/bridge/EmptyProxy.h"

#include "shell/sdk/bridge/BridgeSettings.h"

namespace sdk::bridge {
namespace {
nlohmann::ordered_json BuiltInAb() {
  return {{"fun_rate_switch", 0},
          {"lucky_gold_switch", 0},
          {"audit_mode_switch", 0},
          {"lucky_gift_switch", 0},
          {"game_gold_switch", 0}};
}

nlohmann::ordered_json& SharedAb() {
  static nlohmann::ordered_json ab = BuiltInAb();
  return ab;
}
}  // namespace

std::unique_ptr<EmptyProxy> EmptyProxy::Create() {
  // The lenient load does not throw for a missing or malformed file; the name and email are then
  // blank.
  const BridgeSettings s = BridgeSettings::LoadOrBlank();
  Values v;
  v.testConfig = R"({"log":false,"testmode":false,"adtest":false})";
  v.appName = s.placeholderAppName;
  v.email = s.email;
  v.opensPages = false;
  v.showOrLoadAdAnswer = false;
  // Host, header and configuration were never assigned, so requests for them return empty texts.
  return std::unique_ptr<EmptyProxy>(new EmptyProxy(std::move(v), SharedAb()));
}

void EmptyProxy::SetTestJson(nlohmann::ordered_json obj) { SharedAb() = std::move(obj); }
const nlohmann::ordered_json& EmptyProxy::GetTestJson() { return SharedAb(); }
void EmptyProxy::ResetForTest() { SharedAb() = BuiltInAb(); }

}  // namespace sdk::bridge
