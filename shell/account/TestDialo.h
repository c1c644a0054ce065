#pragma once

#include "shell/account/LoadingDialog.h"

// An empty test page that only closes. Nothing opens it.
class TestDialo final : public LoadingDialogX<TestDialo> {
 public:
  static constexpr const char* kShortName = "TestDialo";

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "测试页", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override {}
  void InitTouchListener() override {
    AddButtonClick("closeBtn", [this] { Close(); });
  }
};
