/*
 * Times one headless engine frame under a fixed load of endless tweens, once as separate tweens
 * and once nested in sequences. Each benchmark builds its own engine and driver, creates the load
 * and steps once untimed, so start-up work stays out of the figure. The timed loop then takes one
 * driver step per iteration.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace {

// One frame with 1,000 tweens running: half on object positions, half on plain floats.
void BM_TweenFrame1000(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  // Sized once and never grown, because the tween callbacks keep raw pointers to its elements.
  std::vector<float> values(500, 0.0f);
  for (int i = 0; i < 500; ++i) {
    engine::Object* o = engine::Object::Create("o");
    engine::Tweens::Move(*o, {static_cast<float>(i), 1, 0}, 2)
        ->SetLoops(-1, engine::LoopType::Yoyo);
    float* v = &values[static_cast<size_t>(i)];
    engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1, 1.5f)
        ->SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  driver.Step();  // every tween started
  if (engine::Tweens::activeCount() != 1000) state.SkipWithError("expected 1000 running tweens");
  for (auto _ : state) {
    driver.Step();
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenFrame1000);

// The same frame with a sequence per object (move then scale), for the nested path.
void BM_SequenceFrame1000(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  for (int i = 0; i < 1000; ++i) {
    engine::Object* o = engine::Object::Create("o");
    auto s = engine::Sequence::Create();
    // The parts run one after the other, so a loop lasts 0.5 + 0.5 = 1 second.
    s->Append(engine::Tweens::MoveX(*o, 5, 0.5f)).Append(engine::Tweens::Scale(*o, 2, 0.5f));
    s->SetLoops(-1, engine::LoopType::Restart);
  }
  driver.Step();
  for (auto _ : state) driver.Step();
  // Counts sequences, not the 2,000 tweens inside them.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SequenceFrame1000);

}  // namespace
