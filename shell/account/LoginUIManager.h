#pragma once

#include <functional>
#include <string>
#include <string_view>

// The account shell's stored login state and its guards. The last e-mail and phone number are
// plain stored settings; the last password lives in the platform's credential store, never in
// the settings file. The setters do not save; the callers do.
class LoginUIManager final {
 public:
  static constexpr std::string_view kLastAccountKey = "user_last_account";
  static constexpr std::string_view kLastPhoneKey = "user_last_phone";
  static constexpr std::string_view kLastPasswordKey = "user_last_password";
  static constexpr std::string_view kLastVisitorKey = "user_last_vistor_userId";
  static constexpr std::string_view kLastIdKey = "user_last_id";
  static constexpr float GRAY_ALPHA = 0.4f;

  static std::string GetLastUserAccount();
  static void SetLastUserAccount(std::string_view account);
  static std::string GetLastUserPhone();
  static void SetLastUserPhone(std::string_view phone);
  // "" when none is stored. An empty password removes the stored one.
  static std::string GetLastUserPwd();
  static void SetLastUserPwd(std::string_view password);
  static std::string GetLastVistorUserId();
  static void SetLastVistorUserId(std::string_view userId);
  static void SetLastUserId(std::string_view userId);

  // The login network manager's busy flag.
  static bool isRequesting();

  // The waiting dialog while an account request runs: a second show while one is open opens
  // nothing; requestingTipsOpened counts the ones opened this run.
  static void ShowRequestingTips();
  static void HideRequestingTips();
  static bool isRequestingTipsShown();
  static int requestingTipsOpened();

  // The dialogs the guards open, installed by the dialogs' own code; a guard without its
  // dialog logs a warning instead.
  enum class GuardDialog { RegisterGuide, Login, Shop };
  static void SetGuardDialogOpener(GuardDialog dialog, std::function<void()> opener);

  // In front of web payment and the mail button: no stored e-mail or phone → the registration
  // guide, false; stored but nobody logged in → the login dialog, false; else true.
  static bool CheckValidBuy();
  // A stored account and a login.
  static bool CheckLogin();
  // The web shop, then over it the guide or the login dialog as CheckValidBuy would.
  static void GuideToOpenShopDialog();

  static std::string EncryptToBase64(std::string text) { return text; }
  static std::string DecryptFromBase64(std::string text) { return text; }

 private:
  static bool HasStoredAccount();
  static void OpenGuardDialog(GuardDialog dialog);
};
