/*
 * Runs the settings popup: Awake binds every control, then loads the stored flags into the
 * switches and fills in the version and id lines. The switch handlers store the inverse of what
 * they are given and apply the effect at once. The other buttons open a link, push a further popup
 * on the menu stack or call an opener installed from outside. Controls and popups are optional,
 * and so are the app and its player, so each use checks for null first.
 */
#include "screens/UIMenuSettingsPanel.h"

#include <cctype>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/UiEventSystem.h"
#include "foundation/App.h"
#include "foundation/ConfigLoaderSettings.h"
#include "foundation/GameConfigs.h"
#include "foundation/Universe.h"
#include "foundation/utils/Extensions.h"
#include "progression/Cloud.h"
#include "progression/Player.h"
#include "progression/PlayerRemoteRewardManager.h"
#include "progression/PlayerSettingsManager.h"
#include "screens/DebugTools.h"
#include "screens/GameMusicManager.h"
#include "screens/MenuEvents.h"
#include "screens/SoundEffectPlayer.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameToggle.h"
#include "screens/UIInputPopup.h"
#include "screens/UIMenuChooseLanguagePanel.h"
#include "screens/UIMenuStack.h"

namespace {
// A type of its own for RunState to hold, rather than a bare std::function. SetAccountPanelOpener
// writes it and OnAccountButtonClicked reads it.
struct AccountPanelOpenerSlot {
  std::function<void()> opener;
};

// Only the presence of the key decides: a key that is set to an empty text gives the empty text,
// not the fallback.
std::string Setting(const char* key, const char* fallback) {
  const ConfigLoaderSettings& configuration = ConfigLoaderSettings::Current();
  return configuration.HasKey(key) ? configuration.GetString(key) : std::string(fallback);
}

// Null without an app or a player. The switch handlers then skip storing but still apply the frame
// rate, music or click.
PlayerSettingsManager* Settings() {
  if (!App::IsCreated()) return nullptr;
  Player* player = App::Instance().Player();
  return player ? &player->SettingsManager() : nullptr;
}

// The cast matters because std::toupper is undefined for negative values, which a plain char can
// hold for non-ASCII bytes. Works byte by byte: "Reset" becomes "RESET".
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

UIMenuSettingsPanel::UIMenuSettingsPanel(const Fields& f)
    : _buttonC(f.buttonC),
      _buttonClose(f.buttonClose),
      _buttonContactUs(f.buttonContactUs),
      _socialButton1(f.socialButton1),
      _socialButton2(f.socialButton2),
      _buttonReset(f.buttonReset),
      _promoCodeButton(f.promoCodeButton),
      _languageButton(f.languageButton),
      _batterySavingToggle(f.batterySavingToggle),
      _musicToggle(f.musicToggle),
      _soundFxToggle(f.soundFxToggle),
      _versionText(f.versionText),
      _idText(f.idText),
      _menuCheat(f.menuCheat),
      _inputPopup(f.inputPopup),
      _chooseLanguagePopup(f.chooseLanguagePopup),
      _accountButton(f.accountButton) {}

void UIMenuSettingsPanel::SetAccountPanelOpener(std::function<void()> opener) {
  engine::RunState<AccountPanelOpenerSlot>().opener = std::move(opener);
}

void UIMenuSettingsPanel::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* b = _buttonClose.get()) {
    Extensions::OnClick(*b, this, &UIMenuSettingsPanel::OnCloseButtonClicked);
    b->ActivateOnBackKey();
  }
  if (UIGameButton* b = _buttonReset.get())
    Extensions::OnClick(*b, this, &UIMenuSettingsPanel::OnResetButtonClicked);
  if (UIGameButton* b = _socialButton1.get())
    Extensions::OnClick(*b, this, &UIMenuSettingsPanel::OnSocialButton1Clicked);
  if (UIGameButton* b = _socialButton2.get())
    Extensions::OnClick(*b, this, &UIMenuSettingsPanel::OnSocialButton2Clicked);
  if (UIGameToggle* t = _batterySavingToggle.get())
    t->onValueChanged.Add(this, &UIMenuSettingsPanel::OnBatterySavingToggled);
  if (UIGameToggle* t = _musicToggle.get())
    t->onValueChanged.Add(this, &UIMenuSettingsPanel::OnMusicToggled);
  if (UIGameToggle* t = _soundFxToggle.get())
    t->onValueChanged.Add(this, &UIMenuSettingsPanel::OnSoundFXToggled);
  if (UIGameButton* b = _buttonContactUs.get())
    Extensions::OnClick(*b, this, &UIMenuSettingsPanel::OnContactUsClicked);
  if (UIGameButton* b = _promoCodeButton.get())
    Extensions::OnClick(*b, this, &UIMenuSettingsPanel::OnPromoCodeClicked);
  if (UIGameButton* b = _languageButton.get())
    Extensions::OnClick(*b, this, &UIMenuSettingsPanel::OnChooseLanguageClicked);
  if (UIGameButton* b = _accountButton.get())
    Extensions::OnClick(*b, this, &UIMenuSettingsPanel::OnAccountButtonClicked);

  // The handlers are bound: a switch whose template state differs runs its handler once here.
  if (PlayerSettingsManager* settings = Settings()) {
    // The handler run by this stores what was just read: saving enabled gives SetIsOn(false), and
    // the handler stores !false, which is true again. Its side effects are real, though: the frame
    // rate is set, and the battery notice may be requested.
    if (UIGameToggle* t = _batterySavingToggle.get()) t->SetIsOn(!settings->BatterySavingEnabled());
    if (UIGameToggle* t = _musicToggle.get()) t->SetIsOn(!settings->MusicEnabled());
    if (UIGameToggle* t = _soundFxToggle.get()) t->SetIsOn(!settings->SoundEnabled());
  }

  if (engine::Label* l = _versionText.get()) {
    // The tables' version follows the program's after a dash: program "1.2" with tables 7 reads
    // "Version: 1.2-7". Without an app the second part is 0.
    const int tablesVersion = App::IsCreated() ? App::Instance().Configs().Version : 0;
    l->SetText("Version: " + engine::Application::version() + "-" + std::to_string(tablesVersion));
  }
  if (engine::Label* l = _idText.get()) l->SetText("ID: " + GetUID());

  if (UIGameButton* b = _buttonC.get()) {
    Extensions::OnClick(*b, this, &UIMenuSettingsPanel::OnCheatButtonClicked);
    // Taps on the hidden button stay silent while they are being counted.
    b->RemoveSound();
  }
}

void UIMenuSettingsPanel::OnFocusGained() {
  // Taps only add up within one stretch of focus: returning from another menu starts the count
  // again.
  _cheatClickCount = 0;
  UIMenuPopup::OnFocusGained();
}

// Empty when there is neither a cloud user nor a player; the id line and the support mail then
// carry only their "ID: " prefix.
std::string UIMenuSettingsPanel::GetUID() const {
  if (Cloud* cloud = Cloud::Create(); cloud && cloud->CurrentUser())
    return cloud->CurrentUser()->PlayfabId;
  if (App::IsCreated())
    if (Player* player = App::Instance().Player()) return player->UID();
  return {};
}

std::string UIMenuSettingsPanel::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Unsigned, because a negative char would be undefined for std::isalnum and would give a wrong
    // index into kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      // High four bits first, then the low four: "&" is 0x26, so 2 and 6 give "%26". A multi-byte
      // UTF-8 character becomes one such triple for each of its bytes.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string UIMenuSettingsPanel::SupportMailLink(std::string_view address, std::string_view version,
                                                 std::string_view uid, std::string_view device,
                                                 std::string_view os) {
  // The values come from outside (a device's name, a cloud id): each is encoded, so an "&" or
  // "#" in one cannot end the body or start another field of the link.
  std::string query = std::string("?subject=") + kMailSubject +
                      "&body=" + "%0D%0A%0D%0A%0D%0AVersion: " + PercentEncode(version) +
                      "%0D%0AID: " + PercentEncode(uid) + "%0D%0ADevice: " + PercentEncode(device) +
                      "%0D%0AOS: " + PercentEncode(os);
  // Spaces are left only in the fixed parts, the subject and the labels such as "Version: ", since
  // PercentEncode has already turned those in the values into "%20". Encoding the whole query
  // instead would also escape its "?", "&" and "=" and double the "%" signs already there.
  std::string spaced;
  for (const char c : query) {
    if (c == ' ')
      spaced += "%20";
    else
      spaced += c;
  }
  // The address goes in as given, so a configured one must already be fit for a link.
  return "mailto:" + std::string(address) + spaced;
}

void UIMenuSettingsPanel::OnCloseButtonClicked() {
  // Pop takes a menu off the stack at once, before its animation, so a second click during the
  // closing finds another top and does nothing.
  if (UIMenuStack::Instance().Peek() == this) Hide();
}

void UIMenuSettingsPanel::OnResetButtonClicked() {
  UIInputPopup* popup = _inputPopup.get();
  if (!popup) return;
  Push(*popup);
  // The callback captures nothing, so it does not depend on this panel still being there. A wrong
  // word leaves the popup open and the save untouched.
  popup->Init(
      kResetTitle, kResetMessage, kResetButton,
      [](const std::string& text) {
        // Any letter case reads as the word.
        if (Upper(text) != kResetWord) return;
        if (Universe* universe = Universe::Instance()) universe->ResetSave();
      },
      true, false);
}

void UIMenuSettingsPanel::OnPromoCodeClicked() {
  UIInputPopup* popup = _inputPopup.get();
  if (!popup) return;
  Push(*popup);
  // The callback may run after the popup is gone, so it holds a Ref and checks it. The code is
  // sent for validation either way.
  popup->Init(
      kPromoTitle, kPromoMessage, kPromoButton,
      [ref = engine::Ref<UIInputPopup>(popup)](const std::string& text) {
        if (UIInputPopup* p = ref.get()) p->Hide();
        if (App::IsCreated())
          if (Player* player = App::Instance().Player())
            player->RemoteRewardManager().ValidateCode(text);
      },
      false, true);
}

void UIMenuSettingsPanel::OnChooseLanguageClicked() {
  if (UIMenuChooseLanguagePanel* popup = _chooseLanguagePopup.get()) Push(*popup);
}

void UIMenuSettingsPanel::OnCheatButtonClicked() {
  // Only the developer's build counts the taps.
  if (!DebugTools::Enabled()) return;
  // With kCheatTaps at 10, taps one to nine return below. The tenth goes on and sets the count
  // back to 0, so the next opening takes ten more.
  ++_cheatClickCount;
  if (_cheatClickCount < kCheatTaps) return;
  _cheatClickCount = 0;
  if (UIMenu* cheat = _menuCheat.get())
    Push(*cheat);
  else
    engine::Log::Warning("Failed to open the debug menu: this build has none");
}

void UIMenuSettingsPanel::OpenSocialProfile(const std::string& handle) {
  // Encoded once for both links: the app link takes it as a query value, the web link as the end
  // of the address.
  const std::string encoded = PercentEncode(handle);
  const float t0 = engine::Time::time();
  engine::UrlOpener::Current().Open(Setting(kSocialAppSchemeSetting, kDefaultSocialAppScheme) +
                                    "://user?screen_name=" + encoded);
  // Opening the app link does not give the frame back, so the time has not moved: the web page
  // opens too.
  if (engine::Time::time() <= t0 + 1.0f)
    engine::UrlOpener::Current().Open(Setting(kSocialWebAddressSetting, kDefaultSocialWebAddress) +
                                      encoded);
}

void UIMenuSettingsPanel::OnSocialButton1Clicked() {
  OpenSocialProfile(Setting(kSocialHandle1Setting, kDefaultSocialHandle1));
}

void UIMenuSettingsPanel::OnSocialButton2Clicked() {
  OpenSocialProfile(Setting(kSocialHandle2Setting, kDefaultSocialHandle2));
}

void UIMenuSettingsPanel::PlayClick() {
  SoundEffectPlayer::PlaySound(engine::ClipLibrary::Get().Load(kClickSound), 1);
}

void UIMenuSettingsPanel::OnBatterySavingToggled(bool isActive) {
  if (PlayerSettingsManager* settings = Settings()) settings->SetBatterySavingEnabled(!isActive);
  // The switch shows "off", so isActive means saving is disabled: 60 frames per second, against 30
  // while saving.
  engine::Time::SetTargetFrameRate(isActive ? 60 : 30);
  if (!isActive && App::IsCreated())
    if (MenuEvents* events = App::Instance().MenuEvents()) {
      // Half the screen height: 1080 gives 540, with x left at 0.
      const float midHeight = engine::UiEventSystem::Get().screenSize().y * 0.5f;
      events->OnTextOverlayRequested(kBatteryNotice, {0, midHeight, 0});
    }
}

void UIMenuSettingsPanel::OnMusicToggled(bool isActive) {
  // Switching off clicks, stores false and stops the music; switching on stores true before the
  // menu music is started, so the flag is already current when playback begins.
  PlayerSettingsManager* settings = Settings();
  if (isActive) {
    PlayClick();
    if (settings) settings->SetMusicEnabled(false);
    GameMusicManager::Instance().StopMusic();
  } else {
    if (settings) settings->SetMusicEnabled(true);
    PlayClick();
    GameMusicManager::Instance().PlayMusicMenu();
  }
}

void UIMenuSettingsPanel::OnSoundFXToggled(bool isActive) {
  PlayerSettingsManager* settings = Settings();
  if (isActive) {
    // Heard while sound is still on.
    PlayClick();
    if (settings) settings->SetSoundEnabled(false);
  } else {
    // Stored first here, the reverse of the branch above, so that the click plays with sound
    // already on.
    if (settings) settings->SetSoundEnabled(true);
    PlayClick();
  }
}

void UIMenuSettingsPanel::OnContactUsClicked() {
  // Everything is read at the moment of the click, so the mail names the id of whoever is signed
  // in then, which may differ from the one Awake put on the label.
  engine::UrlOpener::Current().Open(SupportMailLink(
      Setting(kSupportAddressSetting, kDefaultSupportAddress), engine::Application::version(),
      GetUID(), engine::DeviceInfo::model(), engine::DeviceInfo::operatingSystemName()));
}

void UIMenuSettingsPanel::OnAccountButtonClicked() {
  const std::function<void()>& opener = engine::RunState<AccountPanelOpenerSlot>().opener;
  // An empty std::function throws when called, so a missing opener ends here with a warning.
  if (!opener) {
    engine::Log::Warning("Failed to open the account panel: the account shell is not installed");
    return;
  }
  opener();
}
