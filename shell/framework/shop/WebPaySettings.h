#pragma once

#include <optional>

#include "shell/sdk/ParamConfigs.h"

// The web pay's view of the shell settings.
class WebPaySettings final {
 public:
  // The shell settings; while none is cached each call reads the SDK's configuration again, and
  // once one is read it stays for the rest of the run.
  static const std::optional<sdk::ParamConfigs>& GetParamConfigs();
  // The web shop prices in roubles (h5_currency "RUS").
  static bool IsRUS();
  static bool IsReleasePay();
  // Roubles are whole hundredths of a dollar; dollars stay as they are.
  static double ToCurrencyWithUSD(double usd);
};
