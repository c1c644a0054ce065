// The text lookup on a small table of three languages, with screens built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/gui/Config.h"
#include "engine/gui/Loader.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/TextField.h"
#include "engine/gui/TextInput.h"
#include "shell/framework/LanguageMgr.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/Util.h"
#include "tests/support/UiTestDriver.h"

namespace gui = engine::gui;

namespace {

// The languageName row decides which languages exist and what they are called. "hello#hi" puts two
// keys on one row. The gaps are deliberate: textFont has a cell for Arabic only, and onlyEn has
// neither French nor Arabic, which the tests for fallback and for incomplete rows depend on.
const char* kTable = R"([
  {"textKey": "languageName", "en": "English", "fr": "Français", "ar": "العربية"},
  {"textKey": "textFont", "ar": "NotoArabic"},
  {"textKey": "hello#hi", "en": "Hello", "fr": "Bonjour", "ar": "مرحبا"},
  {"textKey": "Frame.header", "en": "Title", "fr": "Titre", "ar": "عنوان"},
  {"textKey": "prompt", "en": "Your name", "fr": "Votre nom", "ar": "اسمك"},
  {"textKey": "icon", "en": "UI/flag_en", "fr": "UI/flag_fr", "ar": "UI/flag_ar"},
  {"textKey": "onlyEn", "en": "Only English"}
])";

class Text : public ShellTest {
 protected:
  // The table is written before anything asks for the manager. The constructor does not call mgr()
  // itself, so a test can still set the stored or the device language ahead of the manager's first
  // use.
  Text() {
    assets.Write("language_config.json", kTable);
    UseOwnResources();
    bridge = &InstallBridge();
    gui::Config::Get().defaultFont = "Base";
  }
  static LanguageMgr& mgr() { return LanguageMgr::Instance(); }

  // Creates a widget and hangs it under parent. The name matters, as it forms the element's place:
  // "header" inside "Frame" is what the key Frame.header refers to.
  template <class T>
  static T* Add(gui::Panel& parent, const char* name) {
    T* w = gui::Widget::Create<T>(name);
    parent.AddChild(*w);
    return w;
  }

  // "Frame": a text field that names a key, one that does not, the place "Frame.header", an
  // input with a key prompt, a loader with a key address, one with a material of its own,
  // and a nested panel with another key.
  gui::Panel& BuildFrame() {
    auto* frame = gui::Widget::Create<gui::Panel>("Frame");
    gui::Root::inst().AddChild(*frame);
    greeting = Add<gui::TextField>(*frame, "greeting");
    greeting->SetText("hello");
    plain = Add<gui::TextField>(*frame, "plain");
    plain->SetText("not a key");
    header = Add<gui::TextField>(*frame, "header");
    header->SetText("design text");
    input = Add<gui::TextInput>(*frame, "input");
    input->SetPromptText("prompt");
    flag = Add<gui::Loader>(*frame, "flag");
    flag->SetUrl("icon");
    // Its address is a valid key, just like that of flag, so the material alone accounts for the
    // different treatment.
    tinted = Add<gui::Loader>(*frame, "tinted");
    tinted->SetMaterial("Tint");
    tinted->SetUrl("icon");
    auto* inner = Add<gui::Panel>(*frame, "inner");
    nested = Add<gui::TextField>(*inner, "nested");
    // The second key of the hello#hi row, so nested must show the same text as greeting.
    nested->SetText("hi");
    return *frame;
  }

  AnswerBridge* bridge = nullptr;
  // This and the widget pointers below stay null until BuildFrame runs, so only tests that call it
  // may use them.
  gui::TextField* greeting = nullptr;
  gui::TextField* plain = nullptr;
  gui::TextField* header = nullptr;
  gui::TextInput* input = nullptr;
  gui::Loader* flag = nullptr;
  gui::Loader* tinted = nullptr;
  gui::TextField* nested = nullptr;
  engine::UiTestDriver ui{driver};
};

}  // namespace

TEST_F(Text, LooksUpKeysJoinedByHashAndReturnsTheKeyForAMissingOne) {
  std::string text;
  ASSERT_TRUE(mgr().GetTextByKey("hello", text));
  EXPECT_EQ("Hello", text);
  ASSERT_TRUE(mgr().GetTextByKey("hi", text));
  EXPECT_EQ("Hello", text) << "both keys of the row";
  EXPECT_FALSE(mgr().GetTextByKey(" ", text));
  EXPECT_FALSE(mgr().GetTextByKey("nope", text));
  mgr().SetCurLanguageKey("fr");
  // The row exists but has no French cell. The lookup then fails rather than falling back to the
  // English text.
  EXPECT_FALSE(mgr().GetTextByKey("onlyEn", text)) << "no text in French";
  // Drops what was logged so far, so that the exact comparison below sees only the lines of the
  // next two lookups.
  log.Clear();
  EXPECT_EQ("nope", mgr().GetLanguageText("nope"));
  EXPECT_EQ("onlyEn", mgr().GetLanguageText("onlyEn"));
  // An unknown key and a known row without the current language give different messages. The
  // commas in them are full-width characters and must match exactly.
  EXPECT_EQ((std::vector<std::string>{"No text has that key，key=nope，_languageKey=fr",
                                      "No text in the language，key=onlyEn，_languageKey=fr"}),
            Lines());
  EXPECT_EQ("Bonjour", mgr().GetLanguageText("hi"));
  EXPECT_EQ("Français", mgr().curLanguageName());
  // The order is that of the cells in the languageName row. Sorted by code, Arabic would come
  // first.
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                {"en", "English"}, {"fr", "Français"}, {"ar", "العربية"}}),
            mgr().supportTypes());
}

TEST_F(Text, AStoredLanguageNoLongerSupportedGivesWayToTheDevicesStoredAndRaisedOnce) {
  // "xx" has no cell in the languageName row, so the stored choice cannot be kept.
  PlayerPrefsMgr::SetString(LanguageMgr::SaveKey, "xx");
  // Upper case on purpose: the device's "EN" has to end up as the table's "en".
  bridge->strings[sdk::SdkConst::SYS_LANGUAGE_CODE] = "EN";
  int raised = 0;
  // Registered before the first read of the language, because that read makes the choice and
  // raises the change. The second read finds a valid language and raises nothing, so the count
  // stays at 1.
  mgr().listener.OnLanguageChange(this, [&] { ++raised; });
  ShowSdkLog();
  EXPECT_EQ("en", mgr().curLanguageKey());
  EXPECT_EQ("en", mgr().curLanguageKey());
  EXPECT_EQ(1, raised);
  EXPECT_EQ("en", PlayerPrefsMgr::GetString(LanguageMgr::SaveKey));
  EXPECT_TRUE(log.Contains("Skelvan:LanguagePresenter->GameLanguage First Set --> en, Type=Device"))
      << AllLines();
}

TEST_F(Text, AnUnsupportedDeviceLanguageFallsBackToEnglish) {
  bridge->strings[sdk::SdkConst::SYS_LANGUAGE_CODE] = "de";
  ShowSdkLog();
  EXPECT_EQ("en", mgr().curLanguageKey());
  EXPECT_TRUE(
      log.Contains("Skelvan:LanguagePresenter->GameLanguage First Set --> en, Type=Default"))
      << AllLines();
  log.Clear();
  // An explicit change to an unsupported language is refused with a line, and the current language
  // stays.
  mgr().SetCurLanguageKey("de");
  EXPECT_EQ("GameLanguage This language is not supported: de", Lines().back());
  EXPECT_EQ("en", mgr().curLanguageKey());
}

TEST_F(Text, RegisteredScreensFollowEveryChangeOnce) {
  gui::Panel& frame = BuildFrame();
  mgr().AddObserver(&frame, false);
  mgr().AddObserver(&frame, false);  // twice: each element once
  // plain is left out because its text is no key, and tinted because of its material.
  EXPECT_EQ(5u, mgr().observerCount()) << "greeting, header, input, flag and nested";
  EXPECT_EQ("Hello", greeting->text());
  EXPECT_EQ("not a key", plain->text()) << "not a key: kept";
  EXPECT_EQ("Title", header->text()) << "found by its place";
  EXPECT_EQ("Your name", input->promptText());
  EXPECT_EQ("UI/flag_en", flag->url());
  EXPECT_EQ("icon", tinted->url()) << "a loader with a material of its own is not an image";
  EXPECT_EQ("Hello", nested->text());

  int raised = 0;
  mgr().listener.OnLanguageChange(this, [&] { ++raised; });
  mgr().SetCurLanguageKey("fr");
  // The listener hears of the change once, not once for each of the five elements.
  EXPECT_EQ(1, raised);
  EXPECT_EQ("Bonjour", greeting->text());
  EXPECT_EQ("Titre", header->text());
  EXPECT_EQ("Votre nom", input->promptText());
  EXPECT_EQ("UI/flag_fr", flag->url());
  // The item kept for an element records the language last applied to it.
  EXPECT_EQ("fr", mgr().configItemOf(*greeting)->currentKey);
  mgr().SetCurLanguageKey("fr");  // the same: nothing
  EXPECT_EQ(1, raised);
  EXPECT_EQ("fr", PlayerPrefsMgr::GetString(LanguageMgr::SaveKey));

  // Disposing takes the count from 5 to 4 without a call to RemoveObserver, and removing nested
  // then takes it to 3.
  greeting->Dispose();
  EXPECT_EQ(4u, mgr().observerCount()) << "a disposed element is forgotten";
  mgr().RemoveObserver(nested);
  mgr().SetCurLanguageKey("en");
  // A removed element is not reset. It keeps the French text it had when it was taken out.
  EXPECT_EQ("Bonjour", nested->text()) << "removed: no longer follows";
  EXPECT_EQ("Title", header->text());
  EXPECT_EQ("Your name", input->promptText()) << "the others follow after removals";
  EXPECT_EQ("UI/flag_en", flag->url());
  EXPECT_EQ(3u, mgr().observerCount());
}

TEST_F(Text, ALanguageWrittenRightToLeftAlignsFieldsRightAndTakesItsFont) {
  gui::Panel& frame = BuildFrame();
  auto* other = Add<gui::TextField>(frame, "other");
  // A font of its own, so the change of the default font must pass this field by.
  other->SetFont("Custom");
  mgr().AddObserver(&frame, true);
  EXPECT_EQ("Base", greeting->font());
  EXPECT_FALSE(mgr().IsRTLText());

  mgr().SetCurLanguageKey("ar");
  EXPECT_TRUE(mgr().IsRTLText());
  EXPECT_EQ("NotoArabic", gui::Config::Get().defaultFont);
  EXPECT_EQ("NotoArabic", greeting->font()) << "fields on the default font follow it";
  EXPECT_EQ("NotoArabic", plain->font());
  EXPECT_EQ("Custom", other->font());
  EXPECT_EQ("مرحبا", greeting->text());
  // SetText looks the key up and, as Arabic is current, also turns the left-aligned field to the
  // right.
  mgr().SetText(*plain, "hello");
  EXPECT_EQ("مرحبا", plain->text());
  EXPECT_EQ(gui::AlignType::Right, plain->align());
  plain->SetAlign(gui::AlignType::Center);
  // An unknown key is shown as it stands. The field is centred by now, so its alignment is kept
  // even in Arabic.
  mgr().SetText(*plain, "nope");
  EXPECT_EQ("nope", plain->text());
  EXPECT_EQ(gui::AlignType::Center, plain->align()) << "only left-aligned fields turn";

  mgr().SetCurLanguageKey("en");
  // textFont has no English cell, so the default goes back to "Base", which the fixture set before
  // the manager was used.
  EXPECT_EQ("Base", gui::Config::Get().defaultFont) << "no font for English: the first one";
  EXPECT_EQ("Base", greeting->font());
  mgr().SetText(*other, "hello");
  EXPECT_EQ(gui::AlignType::Left, other->align());
}

TEST_F(Text, TheDebugButtonCyclesThroughTheLanguages) {
  mgr().InitTestModeBtn();
  EXPECT_EQ(nullptr, ui.Find("GRoot/UITopLayer/LanguageTestBtn")) << "test mode is off";
  Util::SetIsTestMode(true);
  mgr().InitTestModeBtn();
  auto* button = ui.Get<gui::Panel>("GRoot/UITopLayer/LanguageTestBtn");
  ASSERT_NE(nullptr, button);
  EXPECT_EQ(10000, button->sortingOrder());
  auto* label = dynamic_cast<gui::TextField*>(button->GetChild("label"));
  ASSERT_NE(nullptr, label);
  // Read once before the first tap, so three taps give four entries. The last tap wraps round from
  // Arabic to English.
  std::vector<std::string> shown = {label->text()};
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(ui.Tap("GRoot/UITopLayer/LanguageTestBtn"));
    shown.push_back(label->text());
  }
  EXPECT_EQ((std::vector<std::string>{"语言=en", "语言=fr", "语言=ar", "语言=en"}), shown);
}

TEST_F(Text, IncompleteRowsAreReportedWhileTheLogIsOn) {
  // Asking for the instance is enough to load the table, and loading is what logs the gaps.
  mgr();
  EXPECT_EQ((std::vector<std::string>{"LoadLanguageConfigError:onlyEn, miss:fr",
                                      "LoadLanguageConfigError:onlyEn, miss:ar"}),
            Lines())
      << "the font row need not cover every language";
}

// Uses no fixture, so it must put the resource root and the SDK state back itself. The checks are
// EXPECT and not ASSERT because a failing ASSERT would return before the root is restored.
TEST(TextTable, WithoutATableOnlyEnglishIsSupported) {
  sdk::Sdk::ResetForTest();
  engine::testing_support::TempFolder empty;
  const auto oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(empty.path());
  {
    // Declared before the engine and so destroyed after it. The inner scope ends both before the
    // old root comes back.
    engine::ScopedLogCapture log;
    engine::Engine e;
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"en", "English"}}),
              LanguageMgr::Instance().supportTypes());
    EXPECT_EQ("English", LanguageMgr::Instance().curLanguageName());
    EXPECT_TRUE(log->Contains("Not Found Json File:language_config"));
  }
  engine::Resources::SetRoot(oldRoot);
  sdk::Sdk::ResetForTest();
}

// The table has French only, yet the choice still falls on "en", which it does not support. Each
// read from outside a raise therefore chooses and raises again.
TEST_F(ShellTest, ReadingTheLanguageInARefreshCannotRecurseWhenEnglishIsMissing) {
  assets.Write("language_config.json", R"([
    {"textKey": "languageName", "fr": "Français"},
    {"textKey": "hello", "fr": "Bonjour"}
  ])");
  UseOwnResources();
  InstallBridge().strings[sdk::SdkConst::SYS_LANGUAGE_CODE] = "EN";
  LanguageMgr& mgr = LanguageMgr::Instance();
  int raised = 0;
  mgr.listener.OnLanguageChange(this, [&] {
    ++raised;
    // This read happens while the first one is still raising. It must return the language already
    // chosen, because raising again here would call this listener without end.
    EXPECT_EQ("en", mgr.curLanguageKey()) << "read from inside the raise";
  });
  EXPECT_EQ("en", mgr.curLanguageKey());
  EXPECT_EQ(1, raised);
  EXPECT_EQ("en", mgr.curLanguageKey()) << "still unsupported: chosen and raised again";
  EXPECT_EQ(2, raised);
}
