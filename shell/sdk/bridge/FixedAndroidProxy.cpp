/*
 * Builds a bridge from the strictly loaded settings, using one product id for both JSON texts, and
 * holds the A/B values its instances share.
 */
#include "shell/sdk/bridge/FixedAndroidProxy.h"

#include "shell/sdk/bridge/BridgeSettings.h"

namespace sdk::bridge {
namespace {
constexpr int kProductId = 21037;

nlohmann::ordered_json BuiltInAb() {
  return {{"fun_rate_switch", 1},
          {"lucky_gold_switch", 2},
          {"audit_mode_switch", 2},
          {"lucky_gift_switch", 1},
          {"game_gold_switch", 1}};
}

nlohmann::ordered_json& SharedAb() {
  static nlohmann::ordered_json ab = BuiltInAb();
  return ab;
}
}  // namespace

std::unique_ptr<FixedAndroidProxy> FixedAndroidProxy::Create() {
  // Throws before anything is built, so a caller gets a complete bridge or none.
  const BridgeSettings s = BridgeSettings::Load();
  Values v;
  v.testConfig = R"({"log":false,"testmode":false,"adtest":false})";
  v.appName = "Dazo Harrowgild";
  v.email = s.email;
  v.host = s.host;
  v.header = s.HeaderText(kProductId);
  v.configJson = s.ConfigText(kProductId);
  // Page opening and the show-or-load answer keep their default of true. Plain new is used because
  // make_unique cannot reach the non-public constructor.
  return std::unique_ptr<FixedAndroidProxy>(new FixedAndroidProxy(std::move(v), SharedAb()));
}

void FixedAndroidProxy::SetTestJson(nlohmann::ordered_json obj) { SharedAb() = std::move(obj); }
const nlohmann::ordered_json& FixedAndroidProxy::GetTestJson() { return SharedAb(); }
void FixedAndroidProxy::ResetForTest() { SharedAb() = BuiltInAb(); }

}  // namespace sdk::bridge
