#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "shell/sdk/utils/MainThreadQueue.h"

namespace {

constexpr int kActions = 1000;

// The reference: the same 1,000 actions called straight from a vector. Filling the vector is left
// out of the timing, as queueing is below.
void BM_CallActionsFromVector(benchmark::State& state) {
  int64_t sum = 0;
  std::vector<std::function<void()>> actions;
  actions.reserve(kActions);
  for (auto _ : state) {
    state.PauseTiming();
    actions.clear();
    for (int i = 0; i < kActions; ++i) actions.emplace_back([&sum, i] { sum += i; });
    state.ResumeTiming();
    for (const auto& a : actions) a();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_CallActionsFromVector);

// The queue's frame step with 1,000 actions waiting: take them out under the lock, run each,
// release them, then look at the (empty) delayed list.
void BM_QueueFrameStep(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  sdk::utils::MainThreadQueue* queue = sdk::utils::MainThreadQueue::Current();
  driver.Step();  // started, work lists warmed
  int64_t sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kActions; ++i)
      sdk::utils::MainThreadQueue::QueueOnMainThread([&sum, i] { sum += i; });
    state.ResumeTiming();
    queue->Update();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_QueueFrameStep);

// The same step fed std::function objects rather than the lambdas themselves: each one then has a
// destructor to call when it is released.
void BM_QueueFrameStepOfStdFunctions(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  sdk::utils::MainThreadQueue* queue = sdk::utils::MainThreadQueue::Current();
  driver.Step();
  int64_t sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kActions; ++i)
      sdk::utils::MainThreadQueue::QueueOnMainThread(
          std::function<void()>([&sum, i] { sum += i; }));
    state.ResumeTiming();
    queue->Update();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_QueueFrameStepOfStdFunctions);

}  // namespace
