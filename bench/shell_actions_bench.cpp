// Starting tween actions against building the same tweens by hand: 300 three-part sequences
// (a move, a scale, a fade) on 300 widgets through tw::Sequence and tw::RunTween, and the same
// 300 engine Sequences of the same three tweens built directly. The actions' figure reads as a
// ratio to the direct one of the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/gui/Graph.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/tw.h"

namespace {

constexpr int kSequences = 300;
using engine::Vec2;
using engine::gui::Widget;

std::vector<Widget*> MakeWidgets() {
  std::vector<Widget*> widgets;
  for (int i = 0; i < kSequences; ++i) widgets.push_back(Widget::Create<engine::gui::Graph>("w"));
  return widgets;
}

// What the actions build, written out: each tween over the widget's own getter and setter,
// tied to the widget, in one sequence tied to it too.
engine::TweenPtr Direct(Widget& w) {
  engine::SequencePtr seq = engine::Sequence::Create();
  Widget* p = &w;
  auto move = engine::Tweens::To<Vec2>([p] { return p->xy(); }, [p](Vec2 v) { p->SetXY(v); },
                                       Vec2{100, 200}, 0.5f);
  auto scale = engine::Tweens::To<Vec2>([p] { return p->scale(); }, [p](Vec2 v) { p->SetScale(v); },
                                        Vec2{1.2f, 1.2f}, 0.2f);
  auto fade = engine::Tweens::To<float>([p] { return p->alpha(); },
                                        [p](float a) { p->SetAlpha(a); }, 0.0f, 0.3f);
  for (const auto& t : {move, scale, fade}) {
    t->SetEase(engine::Ease::Linear);
    engine::Tweens::BindTarget(*t, w);
    seq->Append(t);
  }
  engine::Tweens::BindTarget(*seq, w);
  return seq;
}

// Reference: the 300 sequences built directly.
void BM_Direct300(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  const std::vector<Widget*> widgets = MakeWidgets();
  for (auto _ : state) {
    for (Widget* w : widgets) benchmark::DoNotOptimize(Direct(*w));
    state.PauseTiming();
    engine::Tweens::KillAll();
    driver.Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_Direct300);

// The actions: tw::Sequence of tw::MoveTo, tw::ScaleTo and tw::AlphaTo, started with tw::RunTween.
void BM_Actions300(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  const std::vector<Widget*> widgets = MakeWidgets();
  for (auto _ : state) {
    for (Widget* w : widgets)
      benchmark::DoNotOptimize(
          tw::RunTween(*w, tw::Sequence({tw::MoveTo(0.5f, 100, 200), tw::ScaleTo(0.2f, 1.2f, 1.2f),
                                         tw::AlphaTo(0.3f, 0)})));
    state.PauseTiming();
    engine::Tweens::KillAll();  // through the kill callbacks: the widgets' entries stay
    driver.Step();
    state.ResumeTiming();
  }
  if (engine::TweenManager::Get().activeCount() != 0) state.SkipWithError("tweens left over");
  state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_Actions300);

}  // namespace
