/*
 * Shows the current account and sends the logout, whose outcome arrives later through a callback
 * and decides which dialog comes next.
 */
#include "shell/account/LoginTestDialog.h"

#include "shell/account/LoginBigTips.h"
#include "shell/account/LoginDialog.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/NoNetWorkDialog.h"

void LoginTestDialog::OnEnter() {
  const LoginNetManager& net = LoginNetManager::Instance();
  names()["text"].SetText("Account:" + net.account() + "\nid:" + net.loginId().value_or("") + "\n");
}

void LoginTestDialog::InitTouchListener() {
  AddButtonClick("closeBtn", [this] {
    Close();
    LoginDialog::OpenDialog();
  });
  AddButtonClick("logoutBtn", [this] {
    // The reply comes in a later frame, so the callback keeps a reference instead of the bare
    // `this` and tests the pointer before closing.
    const engine::Ref<LoginTestDialog> self(this);
    LoginNetManager::Instance().SendLogout([self](const LoginNetResponseData<bool>& reply) {
      LoginTestDialog* dialog = self.get();
      if (reply.isSuccess() && reply.dataObject.value_or(false)) {
        if (dialog) dialog->Close();
        LoginBigTips::ShowTips("Logout Successful");
        LoginDialog::OpenDialog();
        return;
      }
      // A failure with a message leaves this page open for another try; one without a message is
      // treated as a missing network.
      if (!reply.message.empty()) {
        LoginBigTips::ShowTips("Logout Error:" + reply.message);
        return;
      }
      if (dialog) dialog->Close();
      NoNetWorkDialog::OpenDialog();
    });
  });
}
