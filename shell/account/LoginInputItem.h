#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "shell/account/InputFormatErrorTag.h"

namespace engine::gui {
class Panel;
class TextInput;
class TextField;
class Widget;
}  // namespace engine::gui

// The input fields of an account dialog's content, found by name: each input component
// ("emailInput", ...) holds its text input "input" and a controller "state" ("ok" / "no", no
// marks it wrong); the error texts show while their field is marked; an agreement switch
// "agreeBtn" ("switch" on / off, transition "shake") drives the content's controller "agree".
// Any of them may be missing; a missing one is skipped everywhere. Password fields are masked;
// the "viewBtn" inside a password component shows its text in clear and back.
class LoginInputItem final {
 public:
  static constexpr float GRAY_ALPHA = 0.4f;
  static constexpr const char* kNormalTextColor = "#4C4F53";

  LoginInputItem() = default;
  // Its listeners point into it.
  LoginInputItem(const LoginInputItem&) = delete;
  LoginInputItem& operator=(const LoginInputItem&) = delete;

  // Register mode: the e-mail check also refuses spaces.
  bool isRegister = false;

  void Init(engine::gui::Panel* container);

  std::string email() const;
  void SetEmail(std::string text);
  std::string password() const;
  void SetPassword(std::string text);
  std::string firstName() const;
  void SetFirstName(std::string text);
  std::string lastName() const;
  void SetLastName(std::string text);
  std::string secureCode() const;
  void SetSecureCode(std::string text);
  std::string pwdConfirm() const;
  void SetPwdConfirm(std::string text);
  bool displayAsPassword() const;
  void SetDisplayAsPassword(bool masked);
  bool isAgree() const { return _isAgree; }

  // Every present field's check; the e-mail check's message goes into its error text.
  InputFormatErrorTag GetInputFormatErrorTag();
  // Marks the fields the tags name ("no"; never "ok"), shakes the agreement switch for Agree.
  void UpdateTagErrorState(InputFormatErrorTag tags);
  InputFormatErrorTag CheckInputTextFormat();
  // Evaluates every check, then marks the fields the given tags name.
  void ShowTagErrorState(InputFormatErrorTag tags);
  void RefreshErrorTips();
  void RefreshInputChangeState();
  void RefreshInputCommitState();

 private:
  struct Field {
    engine::Ref<engine::gui::Panel> com;
    engine::Ref<engine::gui::TextInput> input;
  };
  enum class Check { Name, Email, Pwd, PwdConfirm, SecureCode };

  static std::string TextOf(const Field& field);
  static void SetTextOf(const Field& field, std::string text);
  static void SetState(const Field& field, const char* page);
  static bool IsWrong(const Field& field);
  static void ShowTips(const engine::Ref<engine::gui::TextField>& tips, bool show);
  bool Passes(const Field& field, Check check);
  void OnChange(const Field& field);
  void OnCommit(const Field& field, Check check);
  void Listen(Field& field, Check check);
  void SetAgree(bool agree);

  Field _firstName, _lastName, _email, _pwd, _pwdConfirm, _secureCode;
  engine::Color _normalTextColor = engine::Color::black();
  engine::Ref<engine::gui::TextField> _nameErrorTips, _emailErrorTips, _pwdErrorTips,
      _pwdConfirmErrorTips, _secureCodeErrorTips, _zipCodeText, _zipCodeErrorTips;
  engine::Ref<engine::gui::Panel> _agreeBtn;
  bool _isAgree = true;
  engine::Ref<engine::gui::Panel> _container;
};
