#pragma once

#include <string>

// The shell's fixed settings. The constants are read by nothing here; the switches are per run
// (a test that turns one never leaks it into the next run). The customer-support service's
// identifiers are the deployer's: they come from the settings file kSupportSettings, never
// from code, and read "" when it does not hold them.
class MasterConst final {
 public:
  static constexpr bool UseNetworkTime = true;
  static constexpr int RequestNetworkTimeMode = 0;
  static constexpr bool TestAllowFunGameSwitch = true;
  static constexpr float TestAllowFunGameSwitchInterval = 5.0f;

  static bool& ValidPausePhysic2D();
  // Whether the running state switches 3D physics.
  static bool& ValidPausePhysic3D();
  static float& FlyRewardCashSize();
  static float& FlyRewardGoldSize();
  // Whether the local-currency module converts prices.
  static bool& UseCurrency();

  // A JSON object with the members "AI_HELPER_KEY", "AI_HELPER_DOMAIN", "AI_HELPER_APP_ID".
  static constexpr const char* kSupportSettings = "Shell/SupportService.json";
  static std::string AI_HELPER_KEY();
  static std::string AI_HELPER_DOMAIN();
  static std::string AI_HELPER_APP_ID();
};
