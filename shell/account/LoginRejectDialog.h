#pragma once

#include <functional>

#include "shell/account/LoadingDialog.h"

// Tells the player that the account may not log in; its link "l1" shows the terms of use.
// Nothing opens it.
class LoginRejectDialog final : public LoadingDialogX<LoginRejectDialog> {
 public:
  static constexpr const char* kShortName = "LoginRejectDialog";

  std::function<void()> closeAction;

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "拒绝登陆", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override {}
  void InitTouchListener() override;
};
