// The text lookup's language change against setting the texts by hand: 300 text fields of one
// registered screen take the other language's texts. The change's figure reads as a ratio to the
// direct one of the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/TextField.h"
#include "engine/resources/Resources.h"
#include "shell/framework/LanguageMgr.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/Util.h"

namespace {

constexpr int kFields = 300;

std::string TextOf(const char* language, int i) {
  return std::string(language) + " text number " + std::to_string(i);
}

// A table of 300 keys in English and French in a folder of its own, the resources read from it
// while the scope lasts.
class Table final {
 public:
  Table() : oldRoot_(engine::Resources::Root()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rb-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    std::ofstream out(folder_ / "language_config.json");
    out << R"([{"textKey": "languageName", "en": "English", "fr": "Francais"})";
    for (int i = 0; i < kFields; ++i)
      out << ",\n{\"textKey\": \"key" << i << "\", \"en\": \"" << TextOf("en", i)
          << "\", \"fr\": \"" << TextOf("fr", i) << "\"}";
    out << "]\n";
    engine::Resources::SetRoot(folder_);
  }
  ~Table() {
    engine::Resources::SetRoot(oldRoot_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path oldRoot_;
  std::filesystem::path folder_;
};

// One screen of 300 fields on the stage, each showing its key's English text.
std::vector<engine::gui::TextField*> MakeScreen(engine::gui::Panel*& screen) {
  screen = engine::gui::Widget::Create<engine::gui::Panel>("Screen");
  engine::gui::Root::inst().AddChild(*screen);
  std::vector<engine::gui::TextField*> fields;
  for (int i = 0; i < kFields; ++i) {
    auto* field = engine::gui::Widget::Create<engine::gui::TextField>("f" + std::to_string(i));
    field->SetText("key" + std::to_string(i));
    screen->AddChild(*field);
    fields.push_back(field);
  }
  return fields;
}

// As the program runs: the shell's log off, the language chosen before.
void StartShell() {
  Util::SetIsLog(false);
  PlayerPrefsMgr::SetString(LanguageMgr::SaveKey, "en");
}

// Reference: the same 300 texts set on the fields directly, the languages taking turns.
void BM_SetTextsDirectly(benchmark::State& state) {
  Table table;
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  StartShell();
  engine::gui::Panel* screen = nullptr;
  std::vector<engine::gui::TextField*> fields = MakeScreen(screen);
  std::vector<std::string> texts[2];
  for (int i = 0; i < kFields; ++i) {
    texts[0].push_back(TextOf("en", i));
    texts[1].push_back(TextOf("fr", i));
  }
  driver.Step();
  int turn = 1;
  for (auto _ : state) {
    for (int i = 0; i < kFields; ++i)
      fields[static_cast<size_t>(i)]->SetText(texts[turn][static_cast<size_t>(i)]);
    turn = 1 - turn;
  }
  state.SetItemsProcessed(state.iterations() * kFields);
  Util::SetIsLog(true);
}
BENCHMARK(BM_SetTextsDirectly);

// The change: the screen registered once, then the language set back and forth.
void BM_LanguageChange(benchmark::State& state) {
  Table table;
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  StartShell();
  engine::gui::Panel* screen = nullptr;
  std::vector<engine::gui::TextField*> fields = MakeScreen(screen);
  LanguageMgr& mgr = LanguageMgr::Instance();
  mgr.AddObserver(screen, true);
  if (mgr.observerCount() != kFields) state.SkipWithError("expected 300 registered fields");
  driver.Step();
  const char* languages[2] = {"en", "fr"};
  int turn = 1;
  for (auto _ : state) {
    mgr.SetCurLanguageKey(languages[turn]);
    turn = 1 - turn;
  }
  if (fields.back()->text() != TextOf(languages[1 - turn], kFields - 1))
    state.SkipWithError("the fields did not follow");
  state.SetItemsProcessed(state.iterations() * kFields);
  Util::SetIsLog(true);
}
BENCHMARK(BM_LanguageChange);

}  // namespace
