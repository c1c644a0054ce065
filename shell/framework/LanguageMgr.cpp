/*
 * Loads the text table once, settles on a language and pushes its texts and default font into
 * registered widgets. Init builds the look-ups as pointers into _rows, so that vector must stay
 * unchanged afterwards. AddObserver walks a component, remembers each widget tied to a row and
 * refreshes; a language change stores the choice, then refreshes the font, the texts and finally
 * the listeners. Nearly all of this reads curLanguageKey, which can itself choose a language and
 * raise the change, so look-ups may have side effects and the raise is guarded against re-entry.
 */
#include "shell/framework/LanguageMgr.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/gui/Config.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Loader.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/TextField.h"
#include "engine/gui/TextInput.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/SJsonMeta.h"
#include "shell/framework/STopUILayer.h"
#include "shell/framework/Util.h"
#include "shell/sdk/Sdk.h"

namespace gui = engine::gui;

namespace {

bool IsBlank(std::string_view text) {
  // Empty text counts as blank too, since all_of is true for an empty range.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Every text field below the widget (into nested panels and loaders' components).
template <class F>
void ForEachTextField(gui::Widget& widget, const F& visit) {
  if (auto* field = dynamic_cast<gui::TextField*>(&widget)) {
    visit(*field);
  } else if (auto* loader = dynamic_cast<gui::Loader*>(&widget)) {
    // A loader's component is not among a panel's children, so it is entered separately; a loader
    // without one is passed over.
    if (gui::Panel* nested = loader->component()) ForEachTextField(*nested, visit);
  } else if (auto* panel = dynamic_cast<gui::Panel*>(&widget)) {
    for (gui::Widget* child : panel->children()) ForEachTextField(*child, visit);
  }
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

void LanguageMgr::Init() {
  if (_hadInit) return;
  _hadInit = true;
  // Taken before any refresh can overwrite the configured font, because it is the fallback for
  // languages without a font of their own.
  InitDefaultFont = gui::Config::Get().defaultFont;
  _languageKey = PlayerPrefsMgr::GetString(SaveKey, "");
  _rows = SJsonMeta::Load<std::vector<Row>>(kTable);
  for (const Row& row : _rows) {
    if (!row.is_object()) continue;
    const auto textKey = row.find(TextKey);
    if (textKey == row.end() || !textKey->is_string()) continue;
    const std::string& keys = textKey->get_ref<const std::string&>();
    size_t start = 0;
    // The bound includes keys.size() so that the part after a final separator is handled too:
    // "A#B#" gives "A", "B" and an empty part, which is dropped. Parts are not trimmed, so spaces
    // around a separator belong to the key.
    while (start <= keys.size()) {
      size_t end = keys.find(Spilit, start);
      if (end == std::string::npos) end = keys.size();
      const std::string part = keys.substr(start, end - start);
      start = end + 1;
      if (IsBlank(part)) continue;
      const size_t dot = part.find('.');
      // A place needs text on both sides of its first dot: "Shop.panel.title" is filed under
      // "Shop", while "Shop." and ".title" are only ordinary keys.
      if (dot != std::string::npos && dot > 0 && dot + 1 < part.size())
        _textKeyList[part.substr(0, dot)].push_back(part);
      _languageConfigDict[part] = &row;  // a later row with the same key wins
    }
  }
  for (const Row& row : _rows) {
    // Added even for a row that is not an object, so one index fits both _rows and _rowTexts. The
    // reference stays valid below because only the inner vectors grow there.
    std::vector<const std::string*>& texts = _rowTexts.emplace_back(_columns.size(), nullptr);
    if (!row.is_object()) continue;
    for (const auto& [code, text] : row.items()) {
      if (code == TextKey || !text.is_string()) continue;
      size_t column = ColumnOf(code);
      if (column == _columns.size()) {
        _columns.push_back(code);
        // A new language widens every row read so far, this one included. If the first row has
        // only "en" and the second adds "fr", the first gets a null in column 1.
        for (auto& other : _rowTexts) other.resize(_columns.size(), nullptr);
      }
      texts[column] = &text.get_ref<const std::string&>();
    }
  }
  if (const Row* names = RowOf(LanguageName)) {
    for (const auto& [code, name] : names->items())
      if (code != TextKey && name.is_string()) _supportTypes.emplace_back(code, name);
  }
  // Without a table there is still one supported language, so choosing and switching have
  // something to work with.
  if (_rows.empty()) _supportTypes = {{"en", "English"}};
  if (Util::IsLog()) {
    for (const Row& row : _rows) {
      const auto textKey = row.is_object() ? row.find(TextKey) : row.end();
      if (!row.is_object() || textKey == row.end() || !textKey->is_string()) continue;
      const std::string& key = textKey->get_ref<const std::string&>();
      // A language may lack a font, since RefreshDefaultFont then falls back to the initial one.
      if (key == TextFont) continue;
      for (const auto& [code, name] : _supportTypes)
        if (!TextOf(row, code))
          engine::Log::Error("LoadLanguageConfigError:" + key + ", miss:" + code);
    }
  }
}

void LanguageMgr::OnDestroy() {
  // The elements outlive this manager at shutdown: they must not call back into it.
  for (Observer& observer : _observers)
    if (gui::Widget* w = observer.element.get()) w->onDisposed.Remove(observer.disposed);
  _observers.clear();
  _observerDict.clear();
}

// --- look-ups ----------------------------------------------------------------------------------

bool LanguageMgr::IsSupported(std::string_view code) const {
  return std::any_of(_supportTypes.begin(), _supportTypes.end(),
                     [code](const auto& type) { return type.first == code; });
}

const LanguageMgr::Row* LanguageMgr::RowOf(std::string_view key) const {
  const auto it = _languageConfigDict.find(std::string(key));
  return it == _languageConfigDict.end() ? nullptr : it->second;
}

const std::string* LanguageMgr::TextOf(const Row& row, std::string_view code) {
  // Null means no string in that language; an empty string is still returned as a text, and
  // callers treat the two differently.
  const auto it = row.find(code);
  return it != row.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

size_t LanguageMgr::ColumnOf(std::string_view code) const {
  for (size_t i = 0; i < _columns.size(); ++i)
    if (_columns[i] == code) return i;
  return _columns.size();
}

const std::string* LanguageMgr::TextOf(size_t row, std::string_view code, size_t column) const {
  if (column < _columns.size()) return _rowTexts[row][column];
  return TextOf(_rows[row], code);
}

bool LanguageMgr::GetTextByKey(std::string_view textKey, std::string& result) {
  if (IsBlank(textKey)) return false;
  const Row* row = RowOf(textKey);
  if (!row) return false;
  // Reading the language may choose and announce one, so this look-up can refresh screens and call
  // listeners. On failure result keeps its old value.
  const std::string* text = TextOf(*row, curLanguageKey());
  if (!text) return false;
  result = *text;
  return true;
}

std::string LanguageMgr::GetLanguageText(std::string_view key) {
  std::string text;
  if (GetTextByKey(key, text)) return text;
  const char* why =
      IsBlank(key) || !RowOf(key) ? "No text has that key" : "No text in the language";
  engine::Log::Warning(std::string(why) + "，key=" + std::string(key) +
                       "，_languageKey=" + curLanguageKey());
  return std::string(key);
}

void LanguageMgr::SetText(gui::TextField& field, std::string_view textKey) {
  std::string text;
  field.SetText(GetTextByKey(textKey, text) ? text : std::string(textKey));
  // Only left alignment is changed; centred and right-aligned fields stay as designed.
  if (field.align() == gui::AlignType::Left && IsRTLText()) field.SetAlign(gui::AlignType::Right);
}

const LanguageMgr::ConfigItem* LanguageMgr::configItemOf(const gui::Widget& element) const {
  const auto it = _observerDict.find(&element);
  // Points into _observers, so it holds only until the next element is remembered or forgotten.
  return it == _observerDict.end() ? nullptr : &_observers[it->second].item;
}

// --- the language ------------------------------------------------------------------------------

std::string LanguageMgr::curLanguageKey() {
  // A stored code that the table does not support is passed over and replaced. With "xx" stored
  // and "FR" from the device, the result is "fr" if that is supported, else "en".
  if (!IsBlank(_languageKey) && IsSupported(_languageKey)) return _languageKey;
  const std::string device = Lower(sdk::Sdk::GetSysLanguageCode());
  const bool fromDevice = !IsBlank(device) && IsSupported(device);
  const std::string code = fromDevice ? device : DefaultLanguageKey;
  // Kept before anything hears of it, so a refresh that reads the language finds the choice.
  _languageKey = code;
  PlayerPrefsMgr::SetString(SaveKey, code);
  PlayerPrefsMgr::Save();
  RaiseLanguageChange();
  Util::LogDebug(TAG, {"GameLanguage First Set --> " + code,
                       std::string("Type=") + (fromDevice ? "Device" : "Default")});
  return code;
}

void LanguageMgr::SetCurLanguageKey(const std::string& code) {
  if (code == _languageKey) return;
  if (!IsSupported(code)) {
    engine::Log::Error("GameLanguage This language is not supported: " + code);
    return;
  }
  Util::LogDebug(TAG, {"GameLanguage change --> " + code});
  // Set and saved before the raise, so the refreshes and listeners already read the new language.
  _languageKey = code;
  PlayerPrefsMgr::SetString(SaveKey, code);
  PlayerPrefsMgr::Save();
  RaiseLanguageChange();
}

std::string LanguageMgr::curLanguageName() {
  const std::string code = curLanguageKey();
  for (const auto& [c, name] : _supportTypes)
    if (c == code) return name;
  return "";
}

// Looks for "ar" anywhere in the lower-cased code, so "ar-EG" counts as well as "ar".
bool LanguageMgr::IsRTLText() { return Lower(curLanguageKey()).find("ar") != std::string::npos; }

void LanguageMgr::RaiseLanguageChange() {
  // A raise from inside a raise (a refresh or a listener reading an unsupported choice) is
  // skipped: the outer one already shows the language.
  if (_raising) return;
  // Clears the flag on every way out, including an exception from a listener; otherwise later
  // changes would be skipped.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  };
  _raising = true;
  Guard guard{_raising};
  RefreshDefaultFont();
  RefreshTexts();
  // Comes last, so listeners find the registered widgets already refreshed.
  listener.EmitEvent(EventType::OnLanguageChange);
}

// --- registered screens ------------------------------------------------------------------------

void LanguageMgr::AddObserver(gui::Panel* component, bool isMainScene) {
  if (!component || component->isDisposed()) return;
  RegisterObserver(component);
  // Goes over all observers, but those already in the current language are skipped, so adding a
  // screen costs little for the earlier ones.
  RefreshTexts();
  if (isMainScene) m_scene = component;
}

// Forgets this one element only; widgets below a panel have entries of their own, which go when
// they are disposed.
void LanguageMgr::RemoveObserver(gui::Widget* element) { Forget(element); }

void LanguageMgr::RegisterPlaces(gui::Panel& component, const std::string& prefix) {
  const auto places = _textKeyList.find(prefix);
  if (places == _textKeyList.end()) return;
  for (const std::string& key : places->second) {
    // Drops the prefix up to the first dot: "Shop.panel.title" looks for "panel.title" inside the
    // component. A place that is absent or not a text field is ignored.
    gui::Widget* child = component.GetChildByPath(std::string_view(key).substr(key.find('.') + 1));
    const Row* row = RowOf(key);
    if (auto* field = dynamic_cast<gui::TextField*>(child); row && field)
      Remember(field, dynamic_cast<gui::TextInput*>(field) ? Kind::Prompt : Kind::Text, *row);
  }
}

void LanguageMgr::RegisterObserver(gui::Panel* component) {
  if (!component || component->isDisposed()) return;
  // The widget's name is its object's name here, so the one prefix covers both.
  RegisterPlaces(*component, component->name());
  for (gui::Widget* child : component->children()) {
    // Skips what RegisterPlaces has just bound, so a place key wins over a key in the design-time
    // text. Panels are never remembered, so registering a screen again still descends and picks up
    // new children.
    if (_observerDict.count(child)) continue;
    // The prompt is tried first; an input whose prompt is no key can still match by its text
    // below, and then too the prompt is what gets set.
    if (auto* input = dynamic_cast<gui::TextInput*>(child); input && RowOf(input->promptText())) {
      Remember(input, Kind::Prompt, *RowOf(input->promptText()));
    } else if (auto* field = dynamic_cast<gui::TextField*>(child); field && RowOf(field->text())) {
      Remember(field, dynamic_cast<gui::TextInput*>(field) ? Kind::Prompt : Kind::Text,
               *RowOf(field->text()));
    } else if (auto* loader = dynamic_cast<gui::Loader*>(child)) {
      if (gui::Panel* nested = loader->component())
        RegisterObserver(nested);
      else if (loader->material() == kImageMaterial && RowOf(loader->icon()))
        Remember(loader, Kind::Icon, *RowOf(loader->icon()));
    } else if (auto* panel = dynamic_cast<gui::Panel*>(child)) {
      RegisterObserver(panel);
    }
  }
}

void LanguageMgr::Remember(gui::Widget* element, Kind kind, const Row& row) {
  if (!element || element->isDisposed() || _observerDict.count(element)) return;
  // The size before the append is the index the new entry will have.
  _observerDict[element] = _observers.size();
  Observer& o = _observers.emplace_back();
  o.key = element;
  o.element = element;
  o.kind = kind;
  o.item.config = &row;
  // Pointer subtraction gives the row's index, which requires row to be an element of _rows and
  // not a copy.
  o.row = static_cast<size_t>(&row - _rows.data());
  o.disposed = element->onDisposed.Add([this, element] { Forget(element); });
}

void LanguageMgr::Forget(const gui::Widget* element) {
  const auto it = _observerDict.find(element);
  if (it == _observerDict.end()) return;
  const size_t index = it->second;
  _observerDict.erase(it);
  if (gui::Widget* w = _observers[index].element.get())
    w->onDisposed.Remove(_observers[index].disposed);
  // The last entry fills the gap, so removal is cheap but order is not kept: forgetting index 1 of
  // 5 moves entry 4 to 1 and updates its index. For the last entry this is skipped, as it would
  // put the erased key back into the dictionary.
  if (index + 1 != _observers.size()) {
    _observers[index] = std::move(_observers.back());
    _observerDict[_observers[index].key] = index;
  }
  _observers.pop_back();
}

void LanguageMgr::RefreshTexts() {
  const std::string language = curLanguageKey();
  // Found once per refresh, so each observer costs an index instead of a search by language code.
  const size_t column = ColumnOf(language);
  // Setting a text never disposes an element, so the list stays as it is during the walk.
  for (Observer& observer : _observers) {
    gui::Widget* element = observer.element.get();
    if (!element || element->isDisposed() || observer.item.currentKey == language) continue;
    const std::string* text = TextOf(observer.row, language, column);
    if (!text) continue;
    // Marked before the empty check, so an empty text leaves the widget as it is and is not tried
    // again in this language. A missing text is not marked, and later refreshes look again.
    observer.item.currentKey = language;
    if (text->empty()) continue;
    switch (observer.kind) {
      case Kind::Prompt:
        // The casts in this switch rely on the kind having been picked by a dynamic_cast at
        // registration.
        static_cast<gui::TextInput*>(element)->SetPromptText(*text);
        break;
      case Kind::Text:
        static_cast<gui::TextField*>(element)->SetText(*text);
        break;
      case Kind::Icon:
        static_cast<gui::Loader*>(element)->SetIcon(*text);
        break;
    }
  }
}

void LanguageMgr::RefreshDefaultFont() {
  gui::Config& config = gui::Config::Get();
  const Row* fonts = RowOf(TextFont);
  const std::string* languageFont = fonts ? TextOf(*fonts, curLanguageKey()) : nullptr;
  const std::string font = languageFont && !languageFont->empty() ? *languageFont : InitDefaultFont;
  // With no change there is nothing to follow, and the walk below needs the old and new fonts to
  // differ.
  if (font == config.defaultFont) return;
  const std::string previous = config.defaultFont;
  config.defaultFont = font;
  // Text fields that showed the old default font take the new one.
  const auto follow = [&](gui::TextField& field) {
    if (field.font() == previous) field.SetFont(font);
  };
  if (gui::Panel* scene = m_scene.get(); scene && !scene->isDisposed())
    ForEachTextField(*scene, follow);
  // A scene that also sits below the root is walked twice without effect, since its fields no
  // longer have the previous font.
  ForEachTextField(gui::Root::inst(), follow);
  Util::LogDebug("LanguageMgr 刷新默认字体=" + font);
}

// --- debug switcher ----------------------------------------------------------------------------

void LanguageMgr::InitTestModeBtn() {
  if (!Util::IsTestMode()) {
    Util::LogDebug("InitTestModeBtn", {"测试模式没开-不创建按钮"});
    return;
  }
  if (_languageTestBtn) {
    Util::LogDebug("InitTestModeBtn", {"有按钮存在-不再创建"});
    return;
  }
  gui::Panel& layer = STopUILayer::instance();
  auto* button = gui::Widget::Create<gui::Panel>("LanguageTestBtn");
  button->SetSize({150, 50});
  button->SetSortingOrder(10000);
  auto* back = gui::Widget::Create<gui::Graph>("back");
  back->DrawRect(150, 50, 0, engine::Color::black(), engine::Color::black());
  back->SetAlpha(0.3f);
  button->AddChild(*back);
  auto* label = gui::Widget::Create<gui::TextField>("label");
  label->SetSize({150, 50});
  label->SetAlign(gui::AlignType::Center);
  label->SetVerticalAlign(gui::VertAlignType::Middle);
  // Leaves touches to the button, which carries the handler.
  label->SetTouchable(false);
  button->AddChild(*label);
  layer.AddChild(*button);
  // Above the currency's button in the bottom-left corner.
  button->SetXY({2, gui::Root::inst().height() - 110});
  button->AddRelation(layer, gui::RelationType::Left);
  button->AddRelation(layer, gui::RelationType::Bottom);
  button->onTouchEnd.Add([](gui::EventContext&) { LanguageMgr::Instance().SwitchLanguage_Test(); });
  _languageTestBtn = button;
  _languageTestBtnText = label;
  UpdateTestLabel();
}

void LanguageMgr::SwitchLanguage_Test() {
  if (_supportTypes.empty()) return;
  const std::string current = curLanguageKey();
  // Stays 0 when the current language is not in the list, so the first one is chosen. With three
  // languages, index 2 leads to (2 + 1) % 3 = 0.
  size_t next = 0;
  for (size_t i = 0; i < _supportTypes.size(); ++i)
    if (_supportTypes[i].first == current) next = (i + 1) % _supportTypes.size();
  SetCurLanguageKey(_supportTypes[next].first);
  UpdateTestLabel();
}

void LanguageMgr::UpdateTestLabel() {
  if (gui::TextField* label = _languageTestBtnText.get())
    label->SetText("语言=" + curLanguageKey());
}
