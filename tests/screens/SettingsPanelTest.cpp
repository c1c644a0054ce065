/*
 * Opens the settings popup in the headless game, taps its controls and checks what reaches the
 * stored settings, the audio back end, the URL opener and the dialogs. Open creates the popup and
 * keeps it in panel, which the path, toggle, label and input helpers read, so a test calls Open
 * before using them. Values the popup takes in while opening, such as the stored flags, have to be
 * set before that call. The URL opener and the installed configuration are shared by the whole
 * process and are put back after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiEventSystem.h"
#include "foundation/ConfigLoaderSettings.h"
#include "progression/Cloud.h"
#include "screens/DebugTools.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameToggle.h"
#include "screens/UIMenuChooseLanguagePanel.h"
#include "screens/UIMenuPopup.h"
#include "screens/UIMenuSettingsPanel.h"
#include "screens/UIMenuStack.h"
#include "screens/templates/HomeTemplates.h"
#include "shell/account/AccountDialog.h"
#include "shell/framework/SDialogManager.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using Texts = std::vector<std::string>;

// A stand-in debug menu, so the hidden button has something to open.
class TestCheatMenu final : public UIMenuPopup {};

// The fixture's withMenu stays false, so the popup is opened on the bare canvas without the home
// menu.
class SettingsPanelTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    // The plain pointer is taken before ownership moves to UrlOpener; it lets the tests read what
    // was opened.
    urls = opener.get();
    engine::UrlOpener::SetCurrent(std::move(opener));
    // The hidden button opens what is registered under this key, so the test can recognise the
    // menu by its type.
    engine::Resources::RegisterTemplate(std::string(HomeTemplates::kMenuCheat),
                                        [](engine::Object& root) {
                                          engine::RectTransform::Of(root);
                                          root.AddComponent<TestCheatMenu>();
                                        });
    // Collects each notice with its position, so that tests can check how many came and where.
    menuEvents().TextOverlayRequestedEvent.Add([this](const std::string& text, engine::Vec3 at) {
      overlays.push_back({text, at});
    });
  }
  // Gives up the recording opener, so urls must not be read after this.
  void TearDown() override { engine::UrlOpener::SetCurrent(nullptr); }

  // The settings popup under the canvas, pushed and opened.
  UIMenuSettingsPanel& Open() {
    engine::Object* o =
        engine::Resources::Instantiate(HomeTemplates::kSettingsPanel, &canvasObject());
    EXPECT_NE(o, nullptr);
    // Inactive first, so that the popup comes up through Show and not by being instantiated.
    o->SetActive(false);
    // A further Open makes a new popup and points panel at it; the helpers then work on the newest
    // one.
    panel = o->GetComponent<UIMenuSettingsPanel>();
    panel->Show();
    // A quarter of a second at 60 frames per second for the popup to open before it is tapped.
    driver.Step(15);
    return *panel;
  }
  // The driver taps by the full path from the canvas, while Toggle and Label search from the popup
  // itself. The popup's name is read from the object, so the path follows whatever name it was
  // given.
  std::string Path(const std::string& child) const {
    return "Canvas/" + panel->gameObject().name() + "/MainContainer/" + child;
  }
  // The named child has to exist under MainContainer and carry a UIGameToggle.
  UIGameToggle& Toggle(const std::string& name) {
    return *panel->gameObject().Find("MainContainer/" + name)->GetComponent<UIGameToggle>();
  }
  std::string Label(const std::string& child) {
    return panel->gameObject()
        .Find("MainContainer/" + child)
        ->GetComponent<engine::Label>()
        ->text();
  }
  // Looked up on every call, so no reference is held across the restart that a reset causes.
  PlayerSettingsManager& settings() { return player().SettingsManager(); }
  UIMenu* Top() { return UIMenuStack::Instance().Peek(); }
  void TapHidden(int times) {
    // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
    // function returning void, as here and in Confirm.
    for (int i = 0; i < times; ++i) ASSERT_TRUE(ui.Tap(Path("ButtonC")));
  }
  // Types into the input popup of the settings and confirms.
  void Confirm(const std::string& text) {
    engine::Object* input = panel->gameObject().FindChild("InputPopup");
    ASSERT_NE(input, nullptr);
    // The input popup lies beside the settings' MainContainer and not in it, so Path cannot reach
    // its parts.
    const std::string base = "Canvas/" + panel->gameObject().name() + "/InputPopup/MainContainer/";
    // The tap gives the field the focus, so it has to come before the typing.
    ASSERT_TRUE(ui.Tap(base + "InputField"));
    // An empty text confirms the field untouched.
    if (!text.empty()) ui.Type(text);
    ASSERT_TRUE(ui.Tap(base + "ConfirmButton"));
  }

  struct Overlay {
    std::string text;
    engine::Vec3 at;
  };
  engine::RecordingUrlOpener* urls = nullptr;
  UIMenuSettingsPanel* panel = nullptr;
  std::vector<Overlay> overlays;
};

TEST_F(SettingsPanelTest, TheSwitchesShowTheInverseOfTheStoredFlags) {
  struct Case {
    bool battery, music, sound;
  };
  // The second case flips all three flags, so each switch is seen both on and off and cannot pass
  // by being constant.
  for (const Case c : {Case{false, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(c.battery);
    // Stored before Open, because the switches take their state from the settings as the popup
    // opens.
    settings().SetBatterySavingEnabled(c.battery);
    settings().SetMusicEnabled(c.music);
    settings().SetSoundEnabled(c.sound);
    Open();
    EXPECT_EQ(Toggle("BatterySavingToggle").isOn(), !c.battery);
    EXPECT_EQ(Toggle("MusicToggle").isOn(), !c.music);
    EXPECT_EQ(Toggle("SoundFxToggle").isOn(), !c.sound);
    // Putting the switches in position must not count as a change by the player, which would write
    // the flags back.
    EXPECT_EQ(settings().BatterySavingEnabled(), c.battery) << "opening changes no setting";
    EXPECT_EQ(settings().MusicEnabled(), c.music);
    EXPECT_EQ(settings().SoundEnabled(), c.sound);
    panel->Hide();
    driver.Step(15);
  }
}

// The switch is the inverse of the flag: tapping it off turns battery saving on, and the frame
// rate falls from 60 to 30.
TEST_F(SettingsPanelTest, BatterySavingOffGivesThirtyFramesAndTheNoticeAtMidHeight) {
  Open();
  ASSERT_TRUE(Toggle("BatterySavingToggle").isOn());
  // Leaves only the notices caused by the taps below.
  overlays.clear();
  ASSERT_TRUE(ui.Tap(Path("BatterySavingToggle")));
  EXPECT_TRUE(settings().BatterySavingEnabled());
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0].text, "Performance reduced!");
  EXPECT_EQ(overlays[0].at.x, 0);
  // An exact comparison works here, since halving a float of this size loses nothing: 1920 x 0.5
  // is 960.
  EXPECT_EQ(overlays[0].at.y, engine::UiEventSystem::Get().screenSize().y * 0.5f);
  EXPECT_EQ(overlays[0].at.y, 960) << "half the design height";

  ASSERT_TRUE(ui.Tap(Path("BatterySavingToggle")));
  EXPECT_FALSE(settings().BatterySavingEnabled());
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_EQ(overlays.size(), 1u) << "switching it on shows nothing";
}

TEST_F(SettingsPanelTest, TheAudioSwitchesClickOnEveryChangeAndMuteWhatTheyName) {
  Open();
  // Drops the calls made while the popup opened, so that the lists below hold only what the taps
  // caused.
  audio->Clear();
  ASSERT_TRUE(ui.Tap(Path("MusicToggle")));
  EXPECT_FALSE(settings().MusicEnabled());
  // Comparing the whole list catches a second click as well as a missing one.
  EXPECT_EQ(Voices(), Texts{"buttonClicked"}) << "the switch's click; the toggle has no sound";
  EXPECT_GE(audio->Count("StopMusic"), 1u) << "the music stops";
  audio->Clear();
  ASSERT_TRUE(ui.Tap(Path("MusicToggle")));
  EXPECT_TRUE(settings().MusicEnabled());
  EXPECT_EQ(Voices(), Texts{"buttonClicked"});
  // Asserted before the entry is read, and exact: a second start of the music would fail here too.
  ASSERT_EQ(audio->Of("PlayMusic").size(), 1u);
  EXPECT_EQ(audio->Of("PlayMusic")[0].clip, "Music/musicMenu");

  audio->Clear();
  // The click has to sound both ways, so its order against the flag matters: before the sound is
  // switched off here, and after it is switched on again below.
  ASSERT_TRUE(ui.Tap(Path("SoundFxToggle")));
  EXPECT_FALSE(settings().SoundEnabled());
  EXPECT_EQ(Voices(), Texts{"buttonClicked"}) << "heard while sound was still on";
  audio->Clear();
  ASSERT_TRUE(ui.Tap(Path("SoundFxToggle")));
  EXPECT_TRUE(settings().SoundEnabled());
  EXPECT_EQ(Voices(), Texts{"buttonClicked"}) << "heard once sound is back on";
}

TEST_F(SettingsPanelTest, TheResetRunsOnlyForTheWordInAnyCase) {
  struct Case {
    const char* typed;
    bool resets;
  };
  // The whole text has to match, with case ignored: "resets" has a letter too many and "RESE" one
  // too few.
  const Case cases[] = {{"reset", true},   {"Reset", true}, {"RESET", true},
                        {"resets", false}, {"RESE", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A marker in the store: a reset wipes it, a refused word leaves it. It is set anew on each
    // pass because a successful pass has removed it.
    engine::Settings().SetInt("probe", 1);
    Open();
    ASSERT_TRUE(ui.Tap(Path("ResetButton")));
    driver.Step(15);
    Confirm(c.typed);
    driver.Step(5);
    EXPECT_EQ(engine::Settings().HasKey("probe"), !c.resets);
    if (c.resets) {
      // The reset starts over from the boot scene.
      ASSERT_TRUE(driver.RunUntil([this] { return engine.activeSceneName() == "Game"; }, 30));
      // The restart built a new canvas. Open uses this pointer in the next pass, so the old one
      // must not stay.
      canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
    } else {
      EXPECT_EQ(Top()->gameObject().name(), "InputPopup") << "the popup stays open";
      // Closed from the top of the stack down: the input popup first, then the settings under it.
      Top()->Hide();
      driver.Step(15);
      panel->Hide();
      driver.Step(15);
      // The next pass opens another popup from the same template, and tap paths go by name; with
      // this one gone they cannot lead to it.
      engine::Object::Destroy(&panel->gameObject());
      driver.Step();
    }
  }
}

TEST_F(SettingsPanelTest, TenTapsOnTheHiddenButtonSinceTheLastFocusOpenTheDebugMenu) {
  // Without this the taps are not counted at all, as the next test shows.
  DebugTools::SetEnabled(true);
  Open();
  // The count runs 9, back to 0 when the focus returns, then 1, 9 and 10. Eleven taps would
  // already have been enough without the restart, so the menu staying shut until the last one
  // proves it.
  TapHidden(9);
  ASSERT_TRUE(ui.Tap(Path("LanguageButton")));
  driver.Step(15);
  // Makes sure that the settings popup really lost the focus; otherwise the count would have no
  // reason to restart.
  ASSERT_EQ(Top(), panel->gameObject().FindChild("ChooseLanguagePanel")->GetComponent<UIMenu>());
  Top()->Hide();
  driver.Step(15);
  ASSERT_EQ(Top(), panel);
  TapHidden(1);
  EXPECT_EQ(Top(), panel) << "the count started again when the popup gained the focus";
  TapHidden(8);
  EXPECT_EQ(Top(), panel) << "nine in a row";
  TapHidden(1);
  ASSERT_NE(Top(), panel);
  EXPECT_NE(dynamic_cast<TestCheatMenu*>(Top()), nullptr) << "the tenth opens the debug menu";
}

TEST_F(SettingsPanelTest, WithoutTheDevelopersToolsTheHiddenButtonCountsNothing) {
  DebugTools::SetEnabled(false);
  Open();
  // Two more than the ten that would open the menu.
  TapHidden(12);
  EXPECT_EQ(Top(), panel);
  EXPECT_EQ(panel->cheatClickCount(), 0);
}

TEST_F(SettingsPanelTest, TheVersionAndIdLines) {
  Open();
  EXPECT_EQ(Label("VersionText"), "Version: 1.0.0-0");
  EXPECT_EQ(Label("IdText"), "ID: " + player().UID());
}

TEST_F(SettingsPanelTest, TheSupportMailEncodesEveryValueItCarries) {
  struct Case {
    const char* uid;
    const char* device;
    const char* mail;
  };
  // The second case carries characters with a meaning in a link: a bare & would start a new field
  // and a bare # would end the query, so they become %26 and %23, and ? becomes %3F. Line breaks
  // are %0D%0A and spaces %20.
  const Case cases[] = {
      {"P123", "Pixel 7",
       "mailto:help@example.org?subject=Dunmarrow%20Support&body=%0D%0A%0D%0A%0D%0AVersion:%201.2.0"
       "%0D%0AID:%20P123%0D%0ADevice:%20Pixel%207%0D%0AOS:%20Android%20OS%2014"},
      {"P&1", "Pixel#7?",
       "mailto:help@example.org?subject=Dunmarrow%20Support&body=%0D%0A%0D%0A%0D%0AVersion:%201.2.0"
       "%0D%0AID:%20P%261%0D%0ADevice:%20Pixel%237%3F%0D%0AOS:%20Android%20OS%2014"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    EXPECT_EQ(UIMenuSettingsPanel::SupportMailLink("help@example.org", "1.2.0", c.uid, c.device,
                                                   "Android OS 14"),
              c.mail);
  }
  // Through the button: the configured address, the device's facts, the cloud user's id.
  ConfigLoaderSettings configuration;
  configuration.Set(UIMenuSettingsPanel::kSupportAddressSetting, "help@example.org");
  ConfigLoaderSettings::Install(configuration);
  engine::Application::SetVersion("1.2.0");
  engine::DeviceInfo::SetModel("Pixel 7");
  engine::DeviceInfo::SetOperatingSystemName("Android OS 14");
  // Set before Open, since the id line is checked at the end as well as the mail.
  Cloud::Instance().SetCurrentUser("P123");
  Open();
  ASSERT_TRUE(ui.Tap(Path("ContactUsButton")));
  // The version belongs to the whole process, and the test of the version line expects 1.0.0.
  engine::Application::SetVersion("1.0.0");
  ConfigLoaderSettings::Install(ConfigLoaderSettings());
  // The values set above equal those of the first case, so the button has to give the same link as
  // the direct call.
  EXPECT_EQ(urls->opened(), Texts{cases[0].mail});
  EXPECT_EQ(Label("IdText"), "ID: P123") << "the cloud user's id comes first";
}

TEST_F(SettingsPanelTest, BothSocialLinksOpenInOneTapTheAppFirst) {
  ConfigLoaderSettings configuration;
  // The space shows that the handle is encoded in both links. No second handle is set, so the
  // other button falls back to its default.
  configuration.Set(UIMenuSettingsPanel::kSocialHandle1Setting, "dun marrow");
  configuration.Set(UIMenuSettingsPanel::kSocialAppSchemeSetting, "chirp");
  configuration.Set(UIMenuSettingsPanel::kSocialWebAddressSetting, "https://chirp.example/");
  ConfigLoaderSettings::Install(configuration);
  Open();
  ASSERT_TRUE(ui.Tap(Path("SocialButton1")));
  EXPECT_EQ(urls->opened(),
            (Texts{"chirp://user?screen_name=dun%20marrow", "https://chirp.example/dun%20marrow"}));
  // Keeps the first button's two links out of the second check.
  urls->Clear();
  ASSERT_TRUE(ui.Tap(Path("SocialButton2")));
  EXPECT_EQ(urls->opened(), (Texts{"chirp://user?screen_name=dunmarrow_studio",
                                   "https://chirp.example/dunmarrow_studio"}))
      << "the second handle's default";
  ConfigLoaderSettings::Install(ConfigLoaderSettings());
}

TEST_F(SettingsPanelTest, TheLanguageChoiceIsStoredAndClosesThePopup) {
  Open();
  // French first, then English, so the second pass has to replace a choice already stored.
  for (const char* button : {"FrenchButton", "EnglishButton"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(ui.Tap(Path("LanguageButton")));
    driver.Step(15);
    const std::string base =
        "Canvas/" + panel->gameObject().name() + "/ChooseLanguagePanel/MainContainer/";
    ASSERT_TRUE(ui.Tap(base + button));
    driver.Step(15);
    // The std::string makes this compare the text and not two pointers.
    EXPECT_EQ(settings().Language(), button == std::string("FrenchButton") ? "French" : "English");
    EXPECT_EQ(Top(), panel);
  }
}

TEST_F(SettingsPanelTest, TheAccountButtonOpensTheShellsAccountPanel) {
  Open();
  // No dialog may be open yet, or the check after the tap would prove nothing.
  ASSERT_FALSE(SDialogManager::instance().HasDialog<AccountDialog>());
  ASSERT_TRUE(ui.Tap(Path("AccountButton")));
  EXPECT_TRUE(SDialogManager::instance().HasDialog<AccountDialog>())
      << "the game puts the shell's panel behind the button";
}

TEST_F(SettingsPanelTest, TheAccountButtonOpensWhatIsInstalledAndSaysSoWhenNothingIs) {
  // Cleared before Open, the opener is in place again by the first tap. Cleared after Open,
  // further down, it stays empty and the tap logs a warning.
  UIMenuSettingsPanel::SetAccountPanelOpener(nullptr);
  Open();
  // The game's registration installs the shell's account panel.
  ASSERT_TRUE(ui.Tap(Path("AccountButton")));
  EXPECT_TRUE(AccountDialog::isShowing());
  // Clears the shell's panel away before the button behind it is tapped again.
  SDialogManager::instance().CloseAllDialog();
  driver.Step(15);

  UIMenuSettingsPanel::SetAccountPanelOpener(nullptr);
  log->Clear();
  ASSERT_TRUE(ui.Tap(Path("AccountButton")));
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(
      log->Contains("Failed to open the account panel: the account shell is not installed"));
  int opened = 0;
  // The opener holds a reference to the local counter, so it has to be removed before the test
  // returns.
  UIMenuSettingsPanel::SetAccountPanelOpener([&opened] { ++opened; });
  ASSERT_TRUE(ui.Tap(Path("AccountButton")));
  EXPECT_EQ(opened, 1);
  UIMenuSettingsPanel::SetAccountPanelOpener(nullptr);
}

TEST_F(SettingsPanelTest, APromoCodeTakesDigitsOnlyAndHidesThePopup) {
  Open();
  ASSERT_TRUE(ui.Tap(Path("PromoCodeButton")));
  driver.Step(15);
  engine::Object* input = panel->gameObject().FindChild("InputPopup");
  // This is the same InputPopup that the reset uses, so the title shows that it was set up for the
  // code.
  EXPECT_EQ(input->Find("MainContainer/Title")->GetComponent<engine::Label>()->text(), "CODE");
  Confirm("12ab34");
  // The letters are dropped and the digits keep their order: "12ab34" leaves "1234". The field
  // still holds its text after the confirmation.
  EXPECT_EQ(input->Find("MainContainer/InputField")->GetComponent<engine::InputField>()->text(),
            "1234");
  driver.Step(15);
  EXPECT_EQ(Top(), panel) << "the code's popup hid itself";
}

}  // namespace
