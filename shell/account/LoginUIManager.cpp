/*
 * Remembers the last user's details and decides which dialog stands between a player and an action
 * that needs a login. The names and ids go to PlayerPrefsMgr, the password to the credential
 * store. The guards combine two facts: whether an account or phone is stored, and whether
 * LoginNetManager holds a login now. They open dialogs through installed openers, so
 * SetGuardDialogOpener has to run before a guard can show anything.
 */
#include "shell/account/LoginUIManager.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/platform/CredentialStore.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/LoginRequesting.h"
#include "shell/framework/PlayerPrefsMgr.h"

namespace {

struct LoginUiState {
  int tipsOpened = 0;
  // Indexed by the numeric value of GuardDialog, which must stay within 0 to 2; a further dialog
  // needs a larger array and a name in DialogName.
  std::array<std::function<void()>, 3> openers;
};

LoginUiState& State() { return engine::RunState<LoginUiState>(); }

const char* DialogName(LoginUIManager::GuardDialog dialog) {
  switch (dialog) {
    case LoginUIManager::GuardDialog::RegisterGuide:
      return "RegisterGuideDialog";
    case LoginUIManager::GuardDialog::Login:
      return "LoginDialog";
    case LoginUIManager::GuardDialog::Shop:
      return "ShopDialog";
  }
  return "?";
}

}  // namespace

std::string LoginUIManager::GetLastUserAccount() {
  return PlayerPrefsMgr::GetString(kLastAccountKey, "");
}
void LoginUIManager::SetLastUserAccount(std::string_view account) {
  PlayerPrefsMgr::SetString(kLastAccountKey, account);
}
std::string LoginUIManager::GetLastUserPhone() {
  return PlayerPrefsMgr::GetString(kLastPhoneKey, "");
}
void LoginUIManager::SetLastUserPhone(std::string_view phone) {
  PlayerPrefsMgr::SetString(kLastPhoneKey, phone);
}

std::string LoginUIManager::GetLastUserPwd() {
  return engine::Credentials().Get(kLastPasswordKey).value_or("");
}

void LoginUIManager::SetLastUserPwd(std::string_view password) {
  // An empty password deletes the entry instead of storing an empty one; GetLastUserPwd returns ""
  // for a missing entry.
  if (password.empty()) {
    engine::Credentials().Delete(kLastPasswordKey);
  } else {
    engine::Credentials().Set(kLastPasswordKey, password);
  }
}

std::string LoginUIManager::GetLastVistorUserId() {
  return PlayerPrefsMgr::GetString(kLastVisitorKey, "");
}
void LoginUIManager::SetLastVistorUserId(std::string_view userId) {
  PlayerPrefsMgr::SetString(kLastVisitorKey, userId);
}
void LoginUIManager::SetLastUserId(std::string_view userId) {
  PlayerPrefsMgr::SetString(kLastIdKey, userId);
}

bool LoginUIManager::isRequesting() { return LoginNetManager::Instance().isRequesting; }

void LoginUIManager::ShowRequestingTips() {
  // Tested here as well as in LoginRequesting, so that a repeated call does not raise the count
  // without opening a dialog.
  if (LoginRequesting::current()) return;
  ++State().tipsOpened;
  LoginRequesting::ShowRequestingTips();
}

void LoginUIManager::HideRequestingTips() { LoginRequesting::HideRequestingTips(); }
bool LoginUIManager::isRequestingTipsShown() { return LoginRequesting::current() != nullptr; }
int LoginUIManager::requestingTipsOpened() { return State().tipsOpened; }

void LoginUIManager::SetGuardDialogOpener(GuardDialog dialog, std::function<void()> opener) {
  State().openers[static_cast<size_t>(dialog)] = std::move(opener);
}

void LoginUIManager::OpenGuardDialog(GuardDialog dialog) {
  const std::function<void()>& opener = State().openers[static_cast<size_t>(dialog)];
  if (opener) {
    opener();
  } else {
    // A missing opener only leaves a warning; the guards still return their answer.
    engine::Log::Warning(std::string("Failed to open ") + DialogName(dialog) +
                         ": it is not installed");
  }
}

// Either one is enough, so a user stored by phone alone counts too. The password is not looked at.
bool LoginUIManager::HasStoredAccount() {
  return !GetLastUserAccount().empty() || !GetLastUserPhone().empty();
}

// The stored account is tested first: with none, the register guide opens whatever the login
// state. With one stored but no login, the login dialog opens and the purchase is refused.
bool LoginUIManager::CheckValidBuy() {
  if (!HasStoredAccount()) {
    OpenGuardDialog(GuardDialog::RegisterGuide);
    return false;
  }
  if (LoginNetManager::Instance().isLogin()) return true;
  OpenGuardDialog(GuardDialog::Login);
  return false;
}

// The same two tests as CheckValidBuy, without opening a dialog.
bool LoginUIManager::CheckLogin() {
  return HasStoredAccount() && LoginNetManager::Instance().isLogin();
}

void LoginUIManager::GuideToOpenShopDialog() {
  // The shop opens in every case and first, so the guide or the login dialog is opened after it.
  OpenGuardDialog(GuardDialog::Shop);
  if (!HasStoredAccount()) {
    OpenGuardDialog(GuardDialog::RegisterGuide);
  } else if (!LoginNetManager::Instance().isLogin()) {
    OpenGuardDialog(GuardDialog::Login);
  }
}
