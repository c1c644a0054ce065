#pragma once

#include "shell/account/LoadingDialog.h"

// A test page with the account and its login id, and a logout. Nothing opens it; it never shows
// the password.
class LoginTestDialog final : public LoadingDialogX<LoginTestDialog> {
 public:
  static constexpr const char* kShortName = "LoginTestDialog";

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "登出界面", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override;
  void InitTouchListener() override;
};
