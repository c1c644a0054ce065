/*
 * Shows either the logged-in or the logged-out page by switching the content's "state" controller,
 * and leads on to the other account dialogs. The page is chosen afresh from LoginNetManager on
 * entry and at each dialog close the manager reports, so no login flag is kept here. Logout and
 * account deletion are server requests whose replies may come after this dialog has gone; their
 * callbacks hold a Ref and test it before touching the dialog.
 */
#include "shell/account/AccountDialog.h"

#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/gui/Controller.h"
#include "engine/gui/Panel.h"
#include "engine/platform/UrlOpener.h"
#include "engine/resources/Resources.h"
#include "shell/account/AccountDeletionDialog.h"
#include "shell/account/LoginBigTips.h"
#include "shell/account/LoginDialog.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/NoNetWorkDialog.h"
#include "shell/account/RegisterDialog.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/sdk/Sdk.h"

namespace gui = engine::gui;

std::string AccountDialog::ContactUrl() {
  const auto text = engine::Resources::LoadText(kSettings);
  if (!text) {
    engine::Log::Warning(std::string("Failed to read '") + kSettings + "': missing");
    return {};
  }
  // With exceptions off, broken JSON yields a discarded value, which fails is_object() below and
  // so ends in the same warning as a missing contact_url.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object() || !json.contains("contact_url") || !json["contact_url"].is_string()) {
    engine::Log::Warning(std::string("Failed to read '") + kSettings + "': no contact_url text");
    return {};
  }
  return json["contact_url"].get<std::string>();
}

std::string AccountDialog::page() const {
  const gui::Panel* content = contentPane();
  const gui::Controller* state = content ? content->GetController("state") : nullptr;
  return state ? state->selectedPage() : std::string();
}

void AccountDialog::OnEnter() {
  ShowLoginState();
  if (LoginNetManager::Instance().isLogin()) {
    const LoginNetManager& net = LoginNetManager::Instance();
    // A phone number wins over the account name when both are present.
    names()["email"].SetText(!net.phono().empty() ? net.phono() : net.account());
  }
  // The lambda holds a plain `this`, so OnExit has to remove the listener before the dialog goes
  // away.
  SDialogManager::listener().OnDialogClose(this, [this](std::type_index) { ShowLoginState(); });
}

void AccountDialog::OnExit() { SDialogManager::listener().Remove(this); }

void AccountDialog::ShowLoginState() {
  gui::Panel* content = contentPane();
  if (gui::Controller* state = content ? content->GetController("state") : nullptr)
    state->SetSelectedPage(LoginNetManager::Instance().isLogin() ? kLoggedIn : kLoggedOut);
}

void AccountDialog::InitTouchListener() {
  AddButtonClick("closeButton", [this] { Close(); });
  AddButtonClick("CU", [] {
    const std::string url = ContactUrl();
    if (!url.empty()) engine::UrlOpener::Current().Open(url);
  });
  AddButtonClick("signIn", [this] {
    Close();
    LoginDialog::OpenDialog();
  });
  AddButtonClick("regist", [this] {
    Close();
    RegisterDialog::OpenDialog();
  });
  AddButtonClick("logout", [this] {
    Close();
    Logout();
  });
  AddButtonClick("TAC", [] { sdk::Sdk::Jump2TermsUse(""); });
  AddButtonClick("PP", [] { sdk::Sdk::Jump2PrivacyCenter(""); });
  AddButtonClick("Cancelaccount", [this] {
    AccountDeletionDialog* dialog = AccountDeletionDialog::OpenDialog();
    // If this dialog is gone when the answer comes, the Ref yields null and no deletion is
    // requested.
    const engine::Ref<AccountDialog> self(this);
    dialog->SetCallBack([self](bool deleteIt) {
      if (AccountDialog* panel = self.get()) panel->OnDeletionAnswer(deleteIt);
    });
  });
}

void AccountDialog::Logout() {
  const engine::Ref<AccountDialog> self(this);
  LoginNetManager::Instance().SendLogout([self](const LoginNetResponseData<bool>&) {
    if (AccountDialog* panel = self.get()) panel->ShowLoginState();
    // The tip and the login dialog do not depend on the panel, which the logout button closed
    // before the request was sent.
    LoginBigTips::ShowTips("Logout Successful");
    LoginDialog::OpenDialog();
  });
}

void AccountDialog::OnDeletionAnswer(bool deleteIt) {
  if (!deleteIt) return;
  // Copied before sending: the reply handler needs it to remove the stored account, and by then
  // the manager may hold a different one.
  const std::string email = LoginNetManager::Instance().account();
  const engine::Ref<AccountDialog> self(this);
  LoginNetManager::Instance().SendDeleteAccount(
      [self, email](const LoginNetResponseData<bool>& reply) {
        AccountDialog* panel = self.get();
        if (reply.isSuccess()) {
          LoginBigTips::ShowTips("Cancel Account Successful");
          PlayerPrefsMgr::DeleteAccount(email);
          if (panel) panel->Close();
          return;
        }
        // A failure with a message leaves this dialog open; one without a message is treated as a
        // lost connection and replaces it with NoNetWorkDialog.
        if (!reply.message.empty()) {
          LoginBigTips::ShowTips("Logout Error:" + reply.message);
          return;
        }
        if (panel) panel->Close();
        NoNetWorkDialog::OpenDialog();
      });
}
