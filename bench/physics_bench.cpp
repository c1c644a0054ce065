#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/TriggerScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace {

// The battle's worst case: 150 figures on the ring grid (6 rings of 25) and a weapon shape of 8
// polygons turning about the hero, one pass per iteration at a new angle.
void BM_TriggerPass150CapsulesOneShapeOf8Polygons(benchmark::State& state) {
  engine::Engine e;
  int64_t reports = 0;
  engine::Object* shape = bench::BuildTriggerScene(reports);
  auto& world = e.Service<engine::PhysicsWorld2D>();
  float angle = 0;
  for (auto _ : state) {
    angle -= 5;
    shape->SetLocalRotation(angle);
    world.Step();
  }
  benchmark::DoNotOptimize(reports);
  state.counters["reports/pass"] =
      benchmark::Counter(static_cast<double>(reports) / static_cast<double>(state.iterations()));
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(BM_TriggerPass150CapsulesOneShapeOf8Polygons);

}  // namespace
