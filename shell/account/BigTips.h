#pragma once

#include <string>

#include "engine/gui/Label.h"

// The shell's general toast (the web shop's), from the resource TipsConst::TipsPath on the top
// layer. Once on the stage it grows in at mid-height, rises and fades out after 1.7 s, on the
// tween wrapper; like the account toasts, at most two count at a time for their first second.
class BigTips final : public engine::gui::Label {
 public:
  static constexpr const char* kMissingResource = "需要适配tips的路径";

  // Without the resource: logs kMissingResource and shows nothing.
  static void ShowTips(const std::string& text);
  // The text of the result code: the text table's text under the code's name, else the name.
  static void ShowTips(int code);
  // Disposes every general toast on the top layer.
  static void ClearBigTips();
  static size_t countedTips();

  void SetMsg(std::string msg) { SetTitle(std::move(msg)); }
  bool isCostCount() const { return _isCostCount; }

  void Awake() override;

 private:
  void OnAdded();
  void CostTipsCount();

  bool _isCostCount = false;
};
