#pragma once

#include "shell/account/LoadingDialog.h"
#include "shell/account/LoginInputItem.h"

// Asks the server to send a security code to the typed e-mail; a success leads on to the reset.
class ForgotPasswordDialog final : public LoadingDialogX<ForgotPasswordDialog> {
 public:
  static constexpr const char* kShortName = "ForgotPasswordDialog";

  LoginInputItem& inputItem() { return _inputItem; }

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "找回密码界面", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override { _inputItem.Init(contentPane()); }
  void InitTouchListener() override;

 private:
  void OnConfirm();

  LoginInputItem _inputItem;
};
