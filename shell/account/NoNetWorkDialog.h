#pragma once

#include <functional>

#include "shell/account/LoadingDialog.h"

// Tells the player the network is not usable. Its optional argument, a std::function<void()>,
// runs once when the dialog closes by "ok" or "closeButton".
class NoNetWorkDialog final : public LoadingDialogX<NoNetWorkDialog> {
 public:
  static constexpr const char* kShortName = "NoNetWorkDialog";

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "无网络界面", FixMode::Center); }
  void InitData(const Args& args) override;
  void OnInit() override {}
  void OnEnter() override {}
  void InitTouchListener() override;

 private:
  void CloseAndCallBack();

  std::function<void()> _callBack;
};
