/*
 * Times three costs of the engine core: a frame that updates many components, an event raised to
 * many handlers, and a frame that resumes many waiting routines. Objects, handlers and routines
 * are set up before the timed loop, so building them is not measured.
 */
#include <benchmark/benchmark.h>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace {

struct Ticker final : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Waiter final : engine::Component {
  engine::Routine Loop() {
    while (true) co_await engine::NextFrame();
  }
};

void BM_FrameWith10kComponents(benchmark::State& state) {
  engine::Engine e;
  engine::HeadlessDriver d(e);
  // 100 parents with 100 children each give the 10,000 tickers; the parents carry none.
  for (int i = 0; i < 100; ++i) {
    engine::Object* parent = engine::Object::Create("p");
    for (int j = 0; j < 100; ++j) engine::Object::Create("c", parent)->AddComponent<Ticker>();
  }
  d.Step();
  for (auto _ : state) d.Step();
}
BENCHMARK(BM_FrameWith10kComponents);

void BM_RaiseEventWith100Handlers(benchmark::State& state) {
  engine::Event<int> ev;
  int sum = 0;
  for (int i = 0; i < 100; ++i) ev.Add([&sum](int v) { sum += v; });
  for (auto _ : state) ev.Raise(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseEventWith100Handlers);

void BM_Resume1000Routines(benchmark::State& state) {
  engine::Engine e;
  engine::HeadlessDriver d(e);
  auto* w = engine::Object::Create("w")->AddComponent<Waiter>();
  // No step runs before the timed loop, so the first measured one is also the first after the
  // routines start.
  for (int i = 0; i < 1000; ++i) w->StartCoroutine(w->Loop());
  for (auto _ : state) d.Step();
}
BENCHMARK(BM_Resume1000Routines);

}  // namespace
