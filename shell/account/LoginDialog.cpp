/*
 * Runs the login form from its widgets to the server's reply. OnEnter finds the widgets and sets
 * the tab, InitTouchListener attaches the buttons, and a click on login passes the field checks
 * and the network check before a request goes to LoginNetManager. The content's "type" controller
 * is the record of the chosen tab: SelectTab writes it and OnLoginClick reads it. What was typed
 * is stored before sending, and the account or phone once more after a success.
 */
#include "shell/account/LoginDialog.h"

#include <string>

#include "engine/gui/ComboBox.h"
#include "engine/gui/Controller.h"
#include "engine/gui/Panel.h"
#include "engine/gui/TextField.h"
#include "engine/gui/TextInput.h"
#include "shell/account/AccountWallet.h"
#include "shell/account/CountryAreCode.h"
#include "shell/account/ForgotPasswordDialog.h"
#include "shell/account/LoginBigTips.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/NoNetWorkDialog.h"
#include "shell/account/RegisterDialog.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/sdk/Sdk.h"

namespace gui = engine::gui;

void LoginDialog::OnEnter() {
  _createBtn = engine::Ref<gui::Widget>(names()["createBtn"].asObject());
  _forgotBtn = engine::Ref<gui::Widget>(names()["forgotBtn"].asObject());
  _loginBtn = engine::Ref<gui::Widget>(names()["loginBtn"].asObject());
  _closeBtn = engine::Ref<gui::Widget>(names()["closeBtn"].asObject());
  gui::Panel* content = contentPane();
  _inputItem.Init(content);

  _registerType = content ? content->GetController("type") : nullptr;
  gui::Panel* email = names()["Email"].asCom();
  gui::Panel* phone = names()["Phone"].asCom();
  _emailColl = email ? email->GetController("type") : nullptr;
  _phoneColl = phone ? phone->GetController("type") : nullptr;
  // Reapplies the page the content already shows, so both tab buttons agree with it from the
  // start; without the controller the e-mail tab is taken.
  SelectTab(_registerType ? _registerType->selectedIndex() : 0);
  if (email)
    email->onClick.Add([this](gui::EventContext&) {
      SelectTab(0);
      ShowPhoneError(false);
    });
  if (phone) phone->onClick.Add([this](gui::EventContext&) { SelectTab(1); });

  phoneInput = engine::Ref<gui::TextInput>(names()["phoneInput"]["input"].asTextInput());
  phoneErrorTips = engine::Ref<gui::TextField>(names()["phoneErrorTips"].asTextField());
  if (gui::TextInput* input = phoneInput.get())
    input->onChanged.Add([this](const std::string&) { ShowPhoneError(false); });
  ShowPhoneError(false);
  _comboBox = engine::Ref<gui::ComboBox>(names()["phoneInput"]["region"].asComboBox());
  if (gui::ComboBox* combo = _comboBox.get()) combo->SetItems(CountryAreCode::List());
}

// Index 1 is the phone tab and any other index counts as e-mail. The chosen tab's own controller
// goes to page 0 and the other one to page 1.
void LoginDialog::SelectTab(int index) {
  if (_registerType) _registerType->SetSelectedIndex(index);
  const bool emailTab = index != 1;
  if (_emailColl) _emailColl->SetSelectedIndex(emailTab ? 0 : 1);
  if (_phoneColl) _phoneColl->SetSelectedIndex(emailTab ? 1 : 0);
}

void LoginDialog::ShowPhoneError(bool show) {
  if (gui::TextField* tips = phoneErrorTips.get()) tips->SetVisible(show);
}

void LoginDialog::InitTouchListener() {
  AddButtonClick(
      _createBtn.get(),
      [this] {
        Close();
        RegisterDialog::OpenDialog();
      },
      kClickInterval);
  AddButtonClick(
      _forgotBtn.get(),
      [this] {
        Close();
        ForgotPasswordDialog::OpenDialog();
      },
      kClickInterval);
  AddButtonClick(
      _loginBtn.get(), [this] { OnLoginClick(); }, kClickInterval);
  AddButtonClick(
      _closeBtn.get(), [this] { Close(); }, kClickInterval);
}

void LoginDialog::OnLoginClick() {
  const bool phoneTab = _registerType && _registerType->selectedIndex() == 1;
  // The e-mail tab relies on the shared field checks, which mark the fields themselves; the phone
  // tab needs a number and has its own error text.
  if (!phoneTab) {
    if (_inputItem.CheckInputTextFormat() != InputFormatErrorTag::None) return;
  } else if (!phoneInput || phoneInput->text().empty()) {
    ShowPhoneError(true);
    return;
  }
  if (!sdk::Sdk::IsNetworkOk()) {
    Close();
    NoNetWorkDialog::OpenDialog();
    return;
  }
  // None names no field, so no mark changes; the call brings the error texts in line with the
  // marks.
  _inputItem.UpdateTagErrorState(InputFormatErrorTag::None);
  LoginNetSendLogin data;
  data.email = _inputItem.email();
  if (phoneTab) {
    // The region text goes straight in front of the number: "+44" and "7000" would be sent as
    // "+447000".
    const std::string code = _comboBox ? _comboBox->text() : std::string();
    data.phone = code + phoneInput->text();
    LoginUIManager::SetLastUserPhone(data.phone);
  }
  data.password = _inputItem.password();
  LoginUIManager::SetLastUserAccount(data.email);
  LoginUIManager::SetLastUserPwd(data.password);
  PlayerPrefsMgr::Save();

  // The reply comes later, when the dialog may be gone, so the callback tests a Ref instead of
  // using a captured this. Its copy of data keeps what was sent, whatever happens to the fields
  // meanwhile.
  const engine::Ref<LoginDialog> self(this);
  LoginNetManager::Instance().SendLogin(
      data,
      [self, data](const LoginNetResponseData<LoginNetBackLogin>& reply) {
        if (reply.isSuccess()) {
          if (LoginDialog* dialog = self.get())
            dialog->OnLoginSuccessful();
          else
            LoginBigTips::ShowTips("Login Successful");
          // When both an e-mail and a phone were sent, the e-mail is the one stored again.
          if (!data.email.empty())
            LoginUIManager::SetLastUserAccount(data.email);
          else
            LoginUIManager::SetLastUserPhone(data.phone);
          PlayerPrefsMgr::Save();
          AccountWallet::LoadRubies();
          return;
        }
        LoginNetManager::Instance().OnLoginError(nullptr, reply);
        // OnLoginError returns at once for a forced login, so closing here does not hide marks it
        // has just set.
        if (reply.isForceLogin())
          if (LoginDialog* dialog = self.get()) dialog->Close();
      },
      true);
}

void LoginDialog::OnLoginSuccessful() {
  LoginBigTips::ShowTips("Login Successful");
  Close();
}

// Both fields are marked even when their texts pass the format checks, as with a well-formed
// address and a wrong password.
void LoginDialog::ShowTagErrorState() {
  _inputItem.ShowTagErrorState(InputFormatErrorTag::Email | InputFormatErrorTag::Pwd);
}
