/*
 * Runs the sign-up form from binding its widgets to the login that follows a new account. A click
 * on sign-up goes through OnSignUpClick, which checks the input and hands over to the e-mail
 * confirmation; its answer sends the request, and a successful reply ends in RegisterSuccessful.
 * The tab held by registerType decides whether a phone number is required and sent. Replies can
 * arrive after the dialog is gone, so they reach it through an engine::Ref that is tested first.
 */
#include "shell/account/RegisterDialog.h"

#include "engine/core/Random.h"
#include "engine/gui/ComboBox.h"
#include "engine/gui/Controller.h"
#include "engine/gui/Panel.h"
#include "engine/gui/RichTextField.h"
#include "engine/gui/TextField.h"
#include "engine/gui/TextInput.h"
#include "shell/account/AccountWallet.h"
#include "shell/account/CountryAreCode.h"
#include "shell/account/LoginBigTips.h"
#include "shell/account/LoginDialog.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/NoNetWorkDialog.h"
#include "shell/account/RegisterEmailConfirmDialog.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/Util.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkTest.h"

namespace gui = engine::gui;

namespace {

// Ten letters, "@", five letters and ".com", from the engine's seeded source.
std::string TestEmail() {
  // The 52 in Range below is the number of letters here: indexes 0 to 51 are letters and 52 is the
  // terminating zero, so the two must change together.
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  auto letters = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += kLetters[engine::Random::Range(0, 52)];
    return out;
  };
  return letters(10) + "@" + letters(5) + ".com";
}

}  // namespace

void RegisterDialog::OnConstruct() {
  SetContentFullWith(kPackage, "注册界面");
  // ResetPasswordDialog uses the same input item type and leaves this flag alone; only the sign-up
  // form sets it.
  _inputItem.isRegister = true;
}

void RegisterDialog::InitData(const Args& args) {
  _onRegisterSuccessful = TryGetArgs<SuccessCallback>(&args, 0, nullptr);
  // Without a second argument the flag keeps the value it had.
  if (args.size() > 1) _isInGame = TryGetArgs<bool>(&args, 1, false);
}

void RegisterDialog::OnEnter() {
  gui::Panel* content = contentPane();
  registerType = content ? content->GetController("type") : nullptr;
  phoneErrorTips = engine::Ref<gui::TextField>(names()["PhoneErrorTips"].asTextField());
  ShowPhoneError(false);
  phoneInput = engine::Ref<gui::TextInput>(names()["PhoneInput"]["input"].asTextInput());
  _comboBox = engine::Ref<gui::ComboBox>(names()["PhoneInput"]["region"].asComboBox());
  if (gui::ComboBox* combo = _comboBox.get()) combo->SetItems(CountryAreCode::List());

  gui::Panel* email = names()["Email"].asCom();
  gui::Panel* phone = names()["Phone"].asCom();
  _emailColl = email ? email->GetController("type") : nullptr;
  _phoneColl = phone ? phone->GetController("type") : nullptr;
  // Applies the page the controller already shows, so that both tab buttons agree with it. Without
  // a controller the e-mail tab, 0, is taken.
  SelectTab(registerType ? registerType->selectedIndex() : 0);
  if (email) email->onClick.Add([this](gui::EventContext&) { SelectTab(0); });
  if (phone) phone->onClick.Add([this](gui::EventContext&) { SelectTab(1); });

  _closeBtn = engine::Ref<gui::Widget>(names()["closeBtn"].asObject());
  _signUpBtn = engine::Ref<gui::Widget>(names()["signUpBtn"].asObject());
  _loginBtn = engine::Ref<gui::Widget>(names()["loginBtn"].asObject());
  names()["loginBtn"]["n41"].SetText("Already have an account?");
  if (_isInGame) names()["loginBtn"].SetVisible(false);

  // The filler is only there for a logging build with a test password configured.
  const std::string testPassword = sdk::SdkTest::GetTest<std::string>(kTestPasswordSetting, "");
  gui::Widget* testBtn = names()["testBtn"].asObject();
  // Both conditions are needed: the password is captured by the click handler, and without one the
  // button stays hidden and gets no handler.
  const bool canFill = Util::IsLog() && !testPassword.empty();
  if (testBtn) {
    testBtn->SetVisible(canFill);
    if (canFill)
      testBtn->onClick.Add([this, testPassword](gui::EventContext&) { FillForTest(testPassword); });
  }

  _inputItem.Init(content);

  if (auto* text = names()["privateText"].asRichTextField()) {
    text->SetVar("name", sdk::Sdk::GetAppName());
    text->FlushVars();
    text->onClickLink.Add([](const std::string& link) {
      if (link == "l1") sdk::Sdk::Jump2TermsUse("");
      if (link == "l2") sdk::Sdk::Jump2PrivacyCenter("");
      // "l3", the refund page, opens with the web shop's settings.
    });
  }
}

void RegisterDialog::FillForTest(const std::string& password) {
  _inputItem.SetEmail(TestEmail());
  _inputItem.SetPassword(password);
  _inputItem.SetPwdConfirm(password);
  // Comes last, once all three fields hold their values.
  _inputItem.RefreshInputCommitState();
}

// Index 1 is the phone tab and any other value counts as e-mail. Each button's own controller uses
// page 0 for the chosen tab and page 1 for the other: index 1 sets _emailColl to 1 and _phoneColl
// to 0.
void RegisterDialog::SelectTab(int index) {
  if (registerType) registerType->SetSelectedIndex(index);
  const bool emailTab = index != 1;
  if (_emailColl) _emailColl->SetSelectedIndex(emailTab ? 0 : 1);
  if (_phoneColl) _phoneColl->SetSelectedIndex(emailTab ? 1 : 0);
}

void RegisterDialog::ShowPhoneError(bool show) {
  if (gui::TextField* tips = phoneErrorTips.get()) tips->SetVisible(show);
}

// Joins the region text and the typed number without a separator: "+1" and "5550100" give
// "+15550100". A missing widget counts as empty text.
std::string RegisterDialog::PhoneText() const {
  const std::string code = _comboBox ? _comboBox->text() : std::string();
  return code + (phoneInput ? phoneInput->text() : std::string());
}

void RegisterDialog::InitTouchListener() {
  if (gui::Widget* close = _closeBtn.get())
    close->onClick.Add([this](gui::EventContext&) { Close(); });
  AddButtonClick(_signUpBtn.get(), [this] { OnSignUpClick(); });
  AddButtonClick(
      _loginBtn.get(),
      [this] {
        Close();
        LoginDialog::OpenDialog();
      },
      0.5f);
}

void RegisterDialog::OnSignUpClick() {
  const bool phoneTab = registerType && registerType->selectedIndex() == 1;
  // Tested before the shared fields, so an empty number on the phone tab shows its own error and
  // ends the click there. A missing input widget counts as empty.
  if (phoneTab && (!phoneInput || phoneInput->text().empty())) {
    ShowPhoneError(true);
    return;
  }
  if (_inputItem.CheckInputTextFormat() != InputFormatErrorTag::None) return;
  if (!sdk::Sdk::IsNetworkOk()) {
    Close();
    NoNetWorkDialog::OpenDialog();
    return;
  }
  LoginNetSendRegister data;
  data.email = _inputItem.email();
  data.password = _inputItem.password();
  data.phone = phoneTab ? PhoneText() : "";
  // Kept because the player may switch tabs before the reply; RegisterSuccessful uses it to decide
  // whether the callback is told a phone number.
  _phoneTabSent = phoneTab;

  const engine::Ref<RegisterDialog> self(this);
  // The order and types must match RegisterEmailConfirmDialog::InitData, which reads a string at 0
  // and a std::function<void(bool)> at 1; that is why the lambda is wrapped explicitly.
  const Args args{
      data.email, std::function<void(bool)>([self, data](bool confirmed) {
        if (!confirmed) return;
        // The envelope sends the login id held now; the success stores it.
        LoginNetSendRegister sent = data;
        sent.user_id = LoginNetManager::Instance().loginId();
        LoginNetManager::Instance().SendRegisterAccount(
            sent, [self, data = sent](const LoginNetResponseData<nlohmann::ordered_json>& reply) {
              RegisterDialog* dialog = self.get();
              if (reply.isSuccess()) {
                if (dialog) dialog->RegisterSuccessful(data);
                return;
              }
              // A failure with a message leaves the form open for another try. One without a
              // message is treated as a lost connection and closes the form.
              if (!reply.message.empty()) {
                LoginBigTips::ShowTips("Register Error:" + reply.message);
                return;
              }
              if (dialog) dialog->Close();
              NoNetWorkDialog::OpenDialog();
            });
      })};
  RegisterEmailConfirmDialog::OpenDialog(args);
}

// Works from the data that was sent, not from the input fields, which may have changed since. The
// credentials are stored and saved before the login dialog opens and before the login is sent.
void RegisterDialog::RegisterSuccessful(const LoginNetSendRegister& sent) {
  LoginUIManager::SetLastUserAccount(sent.email);
  LoginUIManager::SetLastUserPhone(sent.phone);
  LoginUIManager::SetLastUserPwd(sent.password);
  LoginUIManager::SetLastVistorUserId(sent.user_id.value_or(""));
  PlayerPrefsMgr::Save();
  LoginBigTips::ShowTips("Register Successful");
  Close();
  LoginDialog::OpenDialog();

  const std::string email = LoginUIManager::GetLastUserAccount();
  const std::string phone = LoginUIManager::GetLastUserPhone();
  const std::string password = LoginUIManager::GetLastUserPwd();
  // Logging in needs the password and at least one of e-mail and phone. Otherwise the player is
  // left at the login dialog opened above.
  if ((!email.empty() || !phone.empty()) && !password.empty()) {
    LoginNetSendLogin login;
    login.email = email;
    login.phone = phone;
    login.password = password;
    LoginNetManager::Instance().SendLogin(
        login,
        [](const LoginNetResponseData<LoginNetBackLogin>& reply) {
          if (!reply.isSuccess()) return;
          // Looked up when the reply arrives, since the player may have closed the login dialog by
          // then. A failed login returns earlier and leaves it open.
          if (LoginDialog* dialog = LoginDialog::GetDialog()) dialog->Close();
          AccountWallet::LoadRubies();
        },
        true);
  }

  // Moved out and cleared before the call, so one registration reports at most once. It runs as
  // soon as the login request is handed over and does not wait for its reply.
  SuccessCallback callback = std::move(_onRegisterSuccessful);
  _onRegisterSuccessful = nullptr;
  if (callback) {
    std::map<std::string, std::any> info{{"email", sent.email}};
    if (_phoneTabSent) info["phone"] = PhoneText();
    callback(info);
  }
}
