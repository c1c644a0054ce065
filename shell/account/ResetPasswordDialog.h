#pragma once

#include <string>

#include "shell/account/LoadingDialog.h"
#include "shell/account/LoginInputItem.h"

// Sets a new password with the security code sent to the e-mail of its first argument; a success
// stores the new credentials and logs in at once, with the rubies loaded from the server wallet.
class ResetPasswordDialog final : public LoadingDialogX<ResetPasswordDialog> {
 public:
  static constexpr const char* kShortName = "ResetPasswordDialog";
  static constexpr int kWrongSecurityCode = 1002201;

  LoginInputItem& inputItem() { return _inputItem; }
  const std::string& email() const { return _email; }

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "重置密码界面", FixMode::Center); }
  void InitData(const Args& args) override { _email = TryGetArgs<std::string>(&args, 0, ""); }
  void OnInit() override {}
  void OnEnter() override { _inputItem.Init(contentPane()); }
  void InitTouchListener() override;

 private:
  void OnConfirm();
  void ResetSuccessful(const std::string& password);

  LoginInputItem _inputItem;
  std::string _email;
};
