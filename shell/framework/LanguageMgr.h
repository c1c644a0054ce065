#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "shell/framework/SEventDispatch.h"
#include "shell/framework/SSingleton.h"

namespace engine::gui {
class Panel;
class TextField;
class Widget;
}  // namespace engine::gui

// The shell's texts in the player's language, from the built-in table "language_config": a
// JSON array of rows, each with "textKey" (one or more keys joined by '#') and one text per
// language code. The row "languageName" names the supported languages (code -> display name),
// the row "textFont" the package UI's default font per language. A key "Prefix.path" also names
// a place: the text field at that dotted path inside the component named Prefix.
//
// The language is the stored choice, else the device's, else "en". Registered screens
// (AddObserver) keep every text field, text input and loader whose design-time text names a key,
// and show the current language's text on them, again at every change.
class LanguageMgr final : public SSingleton<LanguageMgr> {
 public:
  static constexpr const char* TAG = "LanguagePresenter";
  static constexpr char Spilit = '#';
  static constexpr const char* TextKey = "textKey";
  static constexpr const char* TextFont = "textFont";
  static constexpr const char* LanguageName = "languageName";
  static constexpr const char* SaveKey = "LanguageMgr_languageKey";
  static constexpr const char* DefaultLanguageKey = "en";
  static constexpr const char* kTable = "language_config";
  // A loader's material for plain images: no material of its own.
  static constexpr const char* kImageMaterial = "";

  using Row = nlohmann::ordered_json;

  enum class EventType { OnLanguageChange = 0 };
  class Listener final : public SEventDispatch<EventType> {
   public:
    void OnLanguageChange(const void* objKey, Callback callback) {
      Add(objKey, EventType::OnLanguageChange, std::move(callback));
    }
  };

  struct ConfigItem {
    std::string currentKey;  // the language last applied, "" at first
    const Row* config = nullptr;
  };

  // The key's text in the current language; false for a blank key, a key not in the table and
  // a row without a text in the language.
  bool GetTextByKey(std::string_view textKey, std::string& result);
  // The key's text, or (with a warning) the key itself.
  std::string GetLanguageText(std::string_view key);
  // The key's text, or the key itself; a left-aligned field is aligned right in a language
  // written right to left.
  void SetText(engine::gui::TextField& field, std::string_view textKey);

  // Keeps the component's texts in the current language from now on; with isMainScene the
  // component is also the scene whose text fields follow the default font. A missing or
  // disposed component is ignored.
  void AddObserver(engine::gui::Panel* component, bool isMainScene);
  void RemoveObserver(engine::gui::Widget* element);

  // Reading chooses the language when none valid is chosen: the choice is stored and raised.
  std::string curLanguageKey();
  // An unsupported code is refused with an error; the same one does nothing.
  void SetCurLanguageKey(const std::string& code);
  std::string curLanguageName();
  // Code -> display name, in the table's order.
  const std::vector<std::pair<std::string, std::string>>& supportTypes() const {
    return _supportTypes;
  }
  bool IsRTLText();

  // The debug switcher of test mode: a button on the shell's top layer reading "语言=" + code;
  // each touch moves to the next supported language.
  void InitTestModeBtn();
  void SwitchLanguage_Test();

  Listener listener;

  // The elements kept in the current language.
  size_t observerCount() const { return _observers.size(); }
  const ConfigItem* configItemOf(const engine::gui::Widget& element) const;

  void OnDestroy() override;

 protected:
  void Init() override;

 private:
  // What a refresh sets on an element, found once when it is remembered.
  enum class Kind { Prompt, Text, Icon };
  struct Observer {
    const engine::gui::Widget* key;  // in _observerDict
    engine::Ref<engine::gui::Widget> element;
    Kind kind;
    ConfigItem item;
    size_t row;  // into _rows and _rowTexts
    engine::EventToken disposed;
  };

  bool IsSupported(std::string_view code) const;
  const Row* RowOf(std::string_view key) const;
  static const std::string* TextOf(const Row& row, std::string_view code);
  // The row's text in a language by the language's column, else through the row itself.
  const std::string* TextOf(size_t row, std::string_view code, size_t column) const;
  size_t ColumnOf(std::string_view code) const;
  void RegisterObserver(engine::gui::Panel* component);
  void RegisterPlaces(engine::gui::Panel& component, const std::string& prefix);
  void Remember(engine::gui::Widget* element, Kind kind, const Row& row);
  void Forget(const engine::gui::Widget* element);
  void RaiseLanguageChange();
  void RefreshTexts();
  void RefreshDefaultFont();
  void UpdateTestLabel();

  std::string _languageKey;
  std::vector<std::pair<std::string, std::string>> _supportTypes;
  engine::Ref<engine::gui::Panel> m_scene;
  engine::Ref<engine::gui::Panel> _languageTestBtn;
  engine::Ref<engine::gui::TextField> _languageTestBtnText;
  std::string InitDefaultFont;
  bool _hadInit = false;
  std::vector<Row> _rows;
  std::unordered_map<std::string, const Row*> _languageConfigDict;
  std::map<std::string, std::vector<std::string>, std::less<>> _textKeyList;
  // Every row's texts by language column (null where it has none), for the refreshes.
  std::vector<std::string> _columns;
  std::vector<std::vector<const std::string*>> _rowTexts;
  // The elements kept in the current language, and where each one is.
  std::vector<Observer> _observers;
  std::unordered_map<const engine::gui::Widget*, size_t> _observerDict;
  bool _raising = false;
};
