#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;
class UIGameToggle;
class UIInputPopup;
class UIMenuChooseLanguagePanel;

// The settings popup of the home panel: three switches (battery saving, music, sound effects)
// that show the inverse of the stored flag, the version and id lines, the support mail, two
// social profiles, the progress reset behind a typed word, promo codes, the language popup, the
// account panel and, with the developer's tools on, a hidden button that opens the debug menu
// after ten taps.
class UIMenuSettingsPanel final : public UIMenuPopup {
 public:
  static constexpr const char* kResetTitle = "RESET GAME";
  static constexpr const char* kResetMessage =
      "Please enter the word <color=red>RESET</color> to reset your progress.";
  static constexpr const char* kResetButton = "RESET";
  static constexpr const char* kResetWord = "RESET";
  static constexpr const char* kPromoTitle = "CODE";
  static constexpr const char* kPromoMessage = "Enter your code:";
  static constexpr const char* kPromoButton = "DONE";
  static constexpr const char* kBatteryNotice = "Performance reduced!";
  static constexpr const char* kMailSubject = "Dunmarrow Support";
  static constexpr const char* kClickSound = "buttonClicked";
  static constexpr int kCheatTaps = 10;

  // The program configuration's keys of the support address and the social profiles, and what
  // stands in when a key is not set.
  static constexpr const char* kSupportAddressSetting = "SupportAddress";
  static constexpr const char* kSocialHandle1Setting = "SocialHandle1";
  static constexpr const char* kSocialHandle2Setting = "SocialHandle2";
  static constexpr const char* kSocialAppSchemeSetting = "SocialAppScheme";
  static constexpr const char* kSocialWebAddressSetting = "SocialWebAddress";
  static constexpr const char* kDefaultSupportAddress = "support@dunmarrow.example";
  static constexpr const char* kDefaultSocialHandle1 = "dunmarrow";
  static constexpr const char* kDefaultSocialHandle2 = "dunmarrow_studio";
  static constexpr const char* kDefaultSocialAppScheme = "social";
  static constexpr const char* kDefaultSocialWebAddress = "https://social.example/";

  struct Fields {
    UIGameButton* buttonC = nullptr;
    UIGameButton* buttonClose = nullptr;
    UIGameButton* buttonContactUs = nullptr;
    UIGameButton* socialButton1 = nullptr;
    UIGameButton* socialButton2 = nullptr;
    UIGameButton* buttonReset = nullptr;
    UIGameButton* promoCodeButton = nullptr;
    UIGameButton* languageButton = nullptr;
    UIGameToggle* batterySavingToggle = nullptr;
    UIGameToggle* musicToggle = nullptr;
    UIGameToggle* soundFxToggle = nullptr;
    engine::Label* versionText = nullptr;
    engine::Label* idText = nullptr;
    UIMenu* menuCheat = nullptr;  // the debug menu; none where it is not built
    UIInputPopup* inputPopup = nullptr;
    UIMenuChooseLanguagePanel* chooseLanguagePopup = nullptr;
    UIGameButton* accountButton = nullptr;
  };
  UIMenuSettingsPanel() = default;
  explicit UIMenuSettingsPanel(const Fields& fields);

  // What the account button opens: the shell's account panel, installed by whoever puts the
  // shell's dialogs in place; per run. Null takes it away again.
  static void SetAccountPanelOpener(std::function<void()> opener);

  void Awake() override;
  void OnFocusGained() override;

  // The player id: the cloud user's id when there is one, else the profile's.
  std::string GetUID() const;
  // "mailto:" + address + the subject and a body naming the version, id, device and system,
  // each value percent-encoded.
  static std::string SupportMailLink(std::string_view address, std::string_view version,
                                     std::string_view uid, std::string_view device,
                                     std::string_view os);
  // Everything but the unreserved characters (letters, digits, "-", ".", "_", "~") as %XX.
  static std::string PercentEncode(std::string_view text);

  void OnCloseButtonClicked();
  void OnResetButtonClicked();
  void OnPromoCodeClicked();
  void OnChooseLanguageClicked();
  void OnCheatButtonClicked();
  void OnSocialButton1Clicked();
  void OnSocialButton2Clicked();
  void OnBatterySavingToggled(bool isActive);
  void OnMusicToggled(bool isActive);
  void OnSoundFXToggled(bool isActive);
  void OnContactUsClicked();
  void OnAccountButtonClicked();

  int cheatClickCount() const { return _cheatClickCount; }

 private:
  void OpenSocialProfile(const std::string& handle);
  static void PlayClick();

  engine::Ref<UIGameButton> _buttonC;
  engine::Ref<UIGameButton> _buttonClose;
  engine::Ref<UIGameButton> _buttonContactUs;
  engine::Ref<UIGameButton> _socialButton1;
  engine::Ref<UIGameButton> _socialButton2;
  engine::Ref<UIGameButton> _buttonReset;
  engine::Ref<UIGameButton> _promoCodeButton;
  engine::Ref<UIGameButton> _languageButton;
  engine::Ref<UIGameToggle> _batterySavingToggle;
  engine::Ref<UIGameToggle> _musicToggle;
  engine::Ref<UIGameToggle> _soundFxToggle;
  engine::Ref<engine::Label> _versionText;
  engine::Ref<engine::Label> _idText;
  engine::Ref<UIMenu> _menuCheat;
  engine::Ref<UIInputPopup> _inputPopup;
  engine::Ref<UIMenuChooseLanguagePanel> _chooseLanguagePopup;
  engine::Ref<UIGameButton> _accountButton;
  int _cheatClickCount = 0;
};
