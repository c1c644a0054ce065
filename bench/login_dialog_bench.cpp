// Opening the login dialog against creating its bare content: the dialog builds the same
// "登录界面" component and adds what opening does (the modal layer and the manager, the input
// fields' lookups and listeners, the tabs, 212 calling codes in the combo box, its buttons). The
// dialog's figure reads as a ratio to the bare component's of the same run.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/gui/ComboBox.h"
#include "engine/gui/Package.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "shell/account/LoginDialog.h"
#include "shell/framework/SPlayer.h"
#include "shell/sdk/Sdk.h"

namespace {

constexpr int kBatch = 20;

// Reference: the bare component, made and put on the stage as the dialog's content is, one at a
// time like the dialogs.
void BM_BareLoginContent(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  engine::gui::Package::Add("UserLogin");
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      engine::gui::Widget* content = engine::gui::Package::CreateObject("UserLogin", "登录界面");
      engine::gui::Root::inst().AddChild(*content);
      state.PauseTiming();
      content->Dispose();
      driver.Step(15);  // as the dialog's run below
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BareLoginContent);

// The dialog opened through the manager, one at a time (one per class is open at once).
void BM_OpenLoginDialog(benchmark::State& state) {
  sdk::Sdk::ResetForTest();
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  SPlayer::instance().CheckInit();
  engine::gui::Package::Add("UserLogin");
  size_t codes = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      LoginDialog* dialog = LoginDialog::OpenDialog();
      state.PauseTiming();
      auto* combo = dynamic_cast<engine::gui::ComboBox*>(
          dialog->contentPane()->GetChildByPath("phoneInput.region"));
      codes = combo ? combo->items().size() : 0;
      dialog->Close();
      driver.Step(15);  // its closing animation and the modal layer's fade
      state.ResumeTiming();
    }
  }
  if (codes != 212) state.SkipWithError("no calling codes");
  state.SetItemsProcessed(state.iterations() * kBatch);
  sdk::Sdk::ResetForTest();
}
BENCHMARK(BM_OpenLoginDialog);

}  // namespace
