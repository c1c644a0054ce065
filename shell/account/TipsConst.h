#pragma once

namespace Configure::Tips {

// The general toast's resource and where it starts, as a fraction of the screen height.
struct TipsConst final {
  static constexpr const char* UiPkg = "Common";
  static constexpr const char* UiName = "新通用提示";
  static constexpr const char* TipsPath = "ui://Common/新通用提示";
  static constexpr float TipsHeightPercent = 0.5f;
};

}  // namespace Configure::Tips
