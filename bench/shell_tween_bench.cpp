// The shell's tween wrapper against the bare tween library: one update of 750 manual tweens
// (the shell's tween capacity). The wrapper's figure reads as a ratio to the bare one of the
// same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/gui/Graph.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/TWAction.h"
#include "shell/framework/tw.h"

namespace {

constexpr int kTweens = 750;
constexpr float kFrame = 1.0f / 60;

// The same tween both ways: a float going back and forth for ever, so none ends mid-run.
engine::TweenPtr MakeTween(float* v) {
  engine::TweenPtr t =
      engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1, 1.5f);
  t->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  return t;
}

class FloatAction final : public TWAction {
 public:
  using TWAction::ApplyTween;
  explicit FloatAction(float* v) : TWAction(1.5f), v_(v) {}
  engine::TweenPtr ApplyTween(engine::gui::Widget& /*target*/) override { return MakeTween(v_); }
  engine::TweenPtr ApplyTween(engine::Object& /*target*/) override { return MakeTween(v_); }

 private:
  float* v_;
};

// Reference: the library's manual update over 750 bare manual tweens.
void BM_ManualUpdate750(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  std::vector<float> values(kTweens, 0.0f);
  for (float& v : values) MakeTween(&v)->SetUpdate(engine::UpdateType::Manual);
  engine::TweenManager& manager = engine::TweenManager::Get();
  manager.ManualUpdate(kFrame);
  if (manager.activeCount() != kTweens) state.SkipWithError("expected 750 manual tweens");
  for (auto _ : state) {
    manager.ManualUpdate(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_ManualUpdate750);

// The wrapper: 750 manual tweens run with tw::RunTweenX on 750 widgets.
void BM_UpdateTweenX750(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  std::vector<float> values(kTweens, 0.0f);
  for (float& v : values) {
    auto* w = engine::gui::Widget::Create<engine::gui::Graph>("w");
    FloatAction action(&v);
    tw::RunTweenX(*w, action);
  }
  tw::UpdateTweenX(kFrame);
  if (tw::counts().manual != kTweens) state.SkipWithError("expected 750 listed tweens");
  for (auto _ : state) {
    tw::UpdateTweenX(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_UpdateTweenX750);

}  // namespace
