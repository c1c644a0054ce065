#pragma once

#include <string>

#include "shell/account/LoadingDialog.h"

// The player's door to the shell account from the game's settings: the login and registration
// choices, or the logged-in account with logout and account deletion; links to the contact page,
// the terms of use and the privacy policy. Its page follows the login state whenever a dialog
// opened over it closes.
class AccountDialog final : public LoadingDialogX<AccountDialog> {
 public:
  static constexpr const char* kShortName = "AccountDialog";
  static constexpr const char* kLoggedIn = "登出";
  static constexpr const char* kLoggedOut = "登录注册";
  // The publisher's contact page: "contact_url" of this settings file.
  static constexpr const char* kSettings = "Shell/AccountPanel.json";

  static std::string ContactUrl();
  std::string page() const;

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "用户账号", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override;
  void OnExit() override;
  void InitTouchListener() override;

 private:
  void ShowLoginState();
  void Logout();
  void OnDeletionAnswer(bool deleteIt);
};
