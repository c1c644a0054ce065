// Layout and hit testing of a 500-widget UI tree: 10 fitted lists of 25 rows, each row a
// button image with a label on it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace {

// The shared scene, built afresh by each benchmark. The engine is declared before the driver
// because the driver is constructed from it, and so is also destroyed after it.
struct Tree {
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  int widgets = 0;

  Tree() {
    engine::Object* root = engine::Object::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    for (int p = 0; p < 10; ++p) {
      auto* panel = engine::RectTransform::Create("Panel" + std::to_string(p), root);
      // Each panel takes a tenth of the canvas width: p = 3 spans 0.3 to 0.4. Both anchors and the
      // pivot sit at the top edge, so height extends downwards.
      panel->SetAnchors({p / 10.0f, 1}, {(p + 1) / 10.0f, 1});
      panel->SetPivot({0.5f, 1});
      panel->SetSizeDelta({0, 0});
      panel->gameObject().AddComponent<engine::VerticalLayoutGroup>()->childControlWidth = true;
      for (int r = 0; r < 25; ++r) {
        auto* row = engine::RectTransform::Create("Row" + std::to_string(r), &panel->gameObject());
        // The width is left at 0 because the panel's group controls it; only the height of 70 is
        // set here.
        row->SetSizeDelta({0, 70});
        row->gameObject().AddComponent<engine::Image>();
        row->gameObject().AddComponent<engine::Button>();
        auto* textRt = engine::RectTransform::Create("Text", &row->gameObject());
        textRt->Stretch();
        auto* label = textRt->gameObject().AddComponent<engine::Label>();
        std::string text = "Row <color=red>";
        text += std::to_string(r);
        text += "</color> <sprite=3>";
        label->SetText(std::move(text));
        // Keeps the label out of hit tests, so a point over the text can hit the row's image
        // beneath it.
        label->SetRaycastTarget(false);
        // Counts the row and its label: 10 * 25 * 2 = 500. The canvas and the panels are not
        // included.
        widgets += 2;
      }
    }
    driver.Step();
  }
};

// A whole pass, as after any change.
void BM_UiLayout500(benchmark::State& state) {
  Tree tree;
  auto& ui = engine::UiEventSystem::Get();
  for (auto _ : state) {
    // Without this mark, later iterations would find nothing changed and skip the pass being
    // measured.
    ui.MarkLayoutDirty();
    ui.UpdateLayout();
    benchmark::DoNotOptimize(ui.batches().data());
  }
  state.counters["widgets"] = tree.widgets;
}
BENCHMARK(BM_UiLayout500);

// Asking for a layout when nothing changed: the layout groups' settings are compared, no pass.
void BM_UiLayout500NothingChanged(benchmark::State& state) {
  Tree tree;
  auto& ui = engine::UiEventSystem::Get();
  for (auto _ : state) {
    ui.UpdateLayout();
    benchmark::DoNotOptimize(ui.batches().data());
  }
  state.counters["widgets"] = tree.widgets;
}
BENCHMARK(BM_UiLayout500NothingChanged);

// Times the topmost-hit query alone, with the layout brought up to date beforehand. The point
// moves each time, wrapping at 1080 and 1920: i = 12 gives (84, 828).
void BM_UiHitTest500(benchmark::State& state) {
  Tree tree;
  auto& ui = engine::UiEventSystem::Get();
  ui.UpdateLayout();
  int i = 0;
  for (auto _ : state) {
    // A fixed walk over the screen; the bottom rows miss every widget.
    const engine::Vec2 p{static_cast<float>((i * 97) % 1080), static_cast<float>((i * 389) % 1920)};
    ++i;
    benchmark::DoNotOptimize(ui.RaycastTop(p));
  }
}
BENCHMARK(BM_UiHitTest500);

// Collects the hits at one fixed point, so every iteration repeats the same query.
void BM_UiRaycastAll500(benchmark::State& state) {
  Tree tree;
  auto& ui = engine::UiEventSystem::Get();
  ui.UpdateLayout();
  for (auto _ : state) benchmark::DoNotOptimize(ui.RaycastAll({540, 1500}));
}
BENCHMARK(BM_UiRaycastAll500);

// Times setting and laying out one short rich text. The number changes each time, so consecutive
// texts differ and the previous layout cannot serve again.
void BM_UiLabelLayout(benchmark::State& state) {
  Tree tree;
  // This path relies on the object names given in Tree, so the two must change together.
  auto* label =
      engine::Object::FindActive("Canvas/Panel0/Row0/Text")->GetComponent<engine::Label>();
  int n = 0;
  for (auto _ : state) {
    std::string text = "+";
    text += std::to_string(n++ % 1000);
    text += " 500<sprite=3>";
    label->SetText(std::move(text));
    benchmark::DoNotOptimize(label->layout().lines.data());
  }
}
BENCHMARK(BM_UiLabelLayout);

}  // namespace
