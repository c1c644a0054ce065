#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "shell/account/LoadingDialog.h"
#include "shell/account/LoginInputItem.h"

struct LoginNetSendRegister;
namespace engine::gui {
class ComboBox;
class Controller;
class TextField;
class TextInput;
class Widget;
}  // namespace engine::gui

// Creates an account from an e-mail (and, on the phone tab, a phone number) and a password typed
// twice, with the terms agreed to. The e-mail is confirmed in a dialog of its own before
// anything is sent. A success stores the new credentials, opens the login dialog and logs in.
// Arguments (both optional): a std::function<void(const std::map<std::string, std::any>&)> told
// the e-mail (and phone) after a success, and a bool that hides the login button.
class RegisterDialog final : public LoadingDialogX<RegisterDialog> {
 public:
  static constexpr const char* kShortName = "RegisterDialog";
  // The test setting with the filler's password; no built-in value.
  static constexpr const char* kTestPasswordSetting = "register_test_password";
  using SuccessCallback = std::function<void(const std::map<std::string, std::any>&)>;

  void RegisterSuccessful(const LoginNetSendRegister& sent);

  LoginInputItem& inputItem() { return _inputItem; }

 protected:
  void OnConstruct() override;
  void InitData(const Args& args) override;
  void OnInit() override {}
  void OnEnter() override;
  void InitTouchListener() override;

 private:
  void SelectTab(int index);
  void ShowPhoneError(bool show);
  void OnSignUpClick();
  void FillForTest(const std::string& password);
  std::string PhoneText() const;

  engine::Ref<engine::gui::Widget> _closeBtn;
  LoginInputItem _inputItem;
  engine::Ref<engine::gui::Widget> _signUpBtn;
  engine::Ref<engine::gui::Widget> _loginBtn;
  SuccessCallback _onRegisterSuccessful;
  bool _isInGame = false;
  engine::gui::Controller* registerType = nullptr;
  engine::Ref<engine::gui::TextInput> phoneInput;
  engine::Ref<engine::gui::TextField> phoneErrorTips;
  engine::Ref<engine::gui::ComboBox> _comboBox;
  engine::gui::Controller* _emailColl = nullptr;
  engine::gui::Controller* _phoneColl = nullptr;
  bool _phoneTabSent = false;
};
