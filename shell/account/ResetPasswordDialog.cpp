/*
 * Sends the security code and the new password for the e-mail the dialog was opened with, then
 * logs in with the new credentials. OnConfirm checks the input and the network before sending, and
 * the reply either reaches ResetSuccessful or shows the error. The password that was sent travels
 * with the reply handler, so typing in the meantime does not change what gets stored.
 */
#include "shell/account/ResetPasswordDialog.h"

#include "shell/account/AccountWallet.h"
#include "shell/account/LoginBigTips.h"
#include "shell/account/LoginDialog.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/NoNetWorkDialog.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/sdk/Sdk.h"

void ResetPasswordDialog::InitTouchListener() {
  AddButtonClick("closeBtn", [this] {
    Close();
    LoginDialog::OpenDialog();
  });
  AddButtonClick(
      "confirmBtn", [this] { OnConfirm(); }, 0.5f);
}

void ResetPasswordDialog::OnConfirm() {
  if (_inputItem.CheckInputTextFormat() != InputFormatErrorTag::None) return;
  if (!sdk::Sdk::IsNetworkOk()) {
    Close();
    NoNetWorkDialog::OpenDialog();
    return;
  }
  LoginNetSendResetPwd data;
  data.email = _email;
  data.captcha = _inputItem.secureCode();
  data.newPassword = _inputItem.password();
  const engine::Ref<ResetPasswordDialog> self(this);
  LoginNetManager::Instance().SendResetPwd(
      data,
      [self, password = data.newPassword](const LoginNetResponseData<LoginNetBackResetPwd>& reply) {
        ResetPasswordDialog* dialog = self.get();
        if (reply.isSuccess()) {
          if (dialog) dialog->ResetSuccessful(password);
          return;
        }
        // No message is treated as a lost connection and closes the form; with a message the form
        // stays open for another try.
        if (reply.message.empty()) {
          if (dialog) dialog->Close();
          NoNetWorkDialog::OpenDialog();
          return;
        }
        LoginBigTips::ShowTips("Error:" + reply.message);
        // The toast appears for any message, but the code field is marked only for this one code
        // and only while the dialog still exists.
        if (reply.code == kWrongSecurityCode && dialog)
          dialog->_inputItem.ShowTagErrorState(InputFormatErrorTag::SecureCode);
      });
}

void ResetPasswordDialog::ResetSuccessful(const std::string& password) {
  Close();
  LoginUIManager::SetLastUserAccount(_email);
  LoginUIManager::SetLastUserPwd(password);
  PlayerPrefsMgr::Save();
  LoginDialog::OpenDialog();
  const std::string email = LoginUIManager::GetLastUserAccount();
  const std::string stored = LoginUIManager::GetLastUserPwd();
  // Without both values there is nothing to log in with, and the player stays at the login dialog.
  if (email.empty() || stored.empty()) return;
  LoginNetSendLogin login;
  login.email = email;
  login.password = stored;
  // As after every login, the wallet sets the rubies: a change before that would overwrite the
  // server's total.
  LoginNetManager::Instance().SendLogin(
      login,
      [](const LoginNetResponseData<LoginNetBackLogin>& reply) {
        if (!reply.isSuccess()) return;
        if (LoginDialog* dialog = LoginDialog::GetDialog()) dialog->Close();
        AccountWallet::LoadRubies();
      },
      true);
}
