/*
 * Answers the web pay's questions from the SDK's settings, read once and then cached. Without
 * settings both flags are false, so prices stay in dollars.
 */
#include "shell/framework/shop/WebPaySettings.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkConst.h"

const std::optional<sdk::ParamConfigs>& WebPaySettings::GetParamConfigs() {
  std::optional<sdk::ParamConfigs>& cached = engine::RunState<std::optional<sdk::ParamConfigs>>();
  if (!cached) {
    try {
      cached = sdk::ParamConfigs::Read(sdk::Sdk::GetString(sdk::SdkConst::JSON_NAME, 0, ""));
    } catch (const std::runtime_error& e) {
      engine::Log::Warning(std::string("Failed to read the shell settings: ") + e.what());
    }
  }
  return cached;
}

bool WebPaySettings::IsRUS() {
  const auto& config = GetParamConfigs();
  return config && config->h5_currency == "RUS";
}

bool WebPaySettings::IsReleasePay() {
  const auto& config = GetParamConfigs();
  return config && config->is_syn_release == 1;
}

double WebPaySettings::ToCurrencyWithUSD(double usd) {
  if (!IsRUS()) return usd;
  // The added 0.001 keeps floor from losing a rouble: 0.29 x 100 comes out just below 29, while
  // this gives 29.
  return std::floor((usd * 10000 + 0.001) * 0.01);
}
