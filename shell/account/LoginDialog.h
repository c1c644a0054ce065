#pragma once

#include "engine/core/Ref.h"
#include "shell/account/LoadingDialog.h"
#include "shell/account/LoginInputItem.h"

namespace engine::gui {
class Button;
class ComboBox;
class Controller;
class TextField;
class TextInput;
class Widget;
}  // namespace engine::gui

// The login by e-mail or by phone number (calling code and number) with a password. A failed
// check marks the fields and sends nothing; without a usable network the no-network dialog takes
// its place. A success shows "Login Successful", closes the dialog and loads the rubies from the
// server wallet. From here the player goes on to registration or password recovery.
class LoginDialog final : public LoadingDialogX<LoginDialog> {
 public:
  static constexpr const char* kShortName = "LoginDialog";
  static constexpr float kClickInterval = 0.5f;

  void OnLoginSuccessful();
  // Re-evaluates the checks and marks the e-mail and the password as wrong.
  void ShowTagErrorState();

  LoginInputItem& inputItem() { return _inputItem; }
  engine::gui::Controller* registerType() const { return _registerType; }

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "登录界面", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override;
  void InitTouchListener() override;

 private:
  void SelectTab(int index);
  void OnLoginClick();
  void ShowPhoneError(bool show);

  LoginInputItem _inputItem;
  engine::Ref<engine::gui::Widget> _createBtn, _forgotBtn, _loginBtn, _closeBtn;
  engine::gui::Controller* _registerType = nullptr;
  engine::Ref<engine::gui::TextInput> phoneInput;
  engine::Ref<engine::gui::TextField> phoneErrorTips;
  engine::Ref<engine::gui::ComboBox> _comboBox;
  engine::gui::Controller* _emailColl = nullptr;
  engine::gui::Controller* _phoneColl = nullptr;
};
