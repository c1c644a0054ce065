/*
 * Checks the typed e-mail, requests a security code for it and hands the address on to
 * ResetPasswordDialog. Nothing is sent when the format check or the network check fails. A success
 * moves on to the reset, a failure with a message shows it and keeps this dialog open, and one
 * without a message switches to NoNetWorkDialog.
 */
#include "shell/account/ForgotPasswordDialog.h"

#include <string>

#include "shell/account/LoginBigTips.h"
#include "shell/account/LoginDialog.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/NoNetWorkDialog.h"
#include "shell/account/ResetPasswordDialog.h"
#include "shell/sdk/Sdk.h"

void ForgotPasswordDialog::InitTouchListener() {
  AddButtonClick("closeBtn", [this] {
    Close();
    LoginDialog::OpenDialog();
  });
  AddButtonClick(
      "confirmBtn", [this] { OnConfirm(); }, 0.5f);
}

void ForgotPasswordDialog::OnConfirm() {
  if (_inputItem.CheckInputTextFormat() != InputFormatErrorTag::None) return;
  if (!sdk::Sdk::IsNetworkOk()) {
    Close();
    NoNetWorkDialog::OpenDialog();
    return;
  }
  LoginNetSendGetSecureCode data;
  data.email = _inputItem.email();
  // The dialog may be gone when the reply comes; a success still opens the reset, using the
  // captured copy of the address.
  const engine::Ref<ForgotPasswordDialog> self(this);
  LoginNetManager::Instance().SendGetSecureCode(
      data, [self, email = data.email](const LoginNetResponseData<LoginEmpty>& reply) {
        ForgotPasswordDialog* dialog = self.get();
        if (reply.isSuccess()) {
          if (dialog) dialog->Close();
          LoginBigTips::ShowTips("Send Secure Code Successful");
          ResetPasswordDialog::OpenDialog(Args{email});
          return;
        }
        if (!reply.message.empty()) {
          LoginBigTips::ShowTips("Error:" + reply.message);
          return;
        }
        if (dialog) dialog->Close();
        NoNetWorkDialog::OpenDialog();
      });
}
