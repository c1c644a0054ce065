#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace {

// Counts reports so the pass cannot be optimised away.
class Counter final : public engine::Component {
 public:
  explicit Counter(int64_t& n) : n_(n) {}
  void OnTriggerEnter2D(engine::Collider2D&) override { ++n_; }
  void OnTriggerStay2D(engine::Collider2D&) override { ++n_; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++n_; }

 private:
  int64_t& n_;
};

// The battle's worst case: 150 figures on the ring grid (6 rings of 25) and a weapon shape of 8
// polygons turning about the hero, one pass per iteration at a new angle.
void BM_TriggerPass150CapsulesOneShapeOf8Polygons(benchmark::State& state) {
  engine::Engine e;
  int64_t reports = 0;
  for (int ring = 0; ring < 6; ++ring) {
    for (int col = 0; col < 25; ++col) {
      const float a = static_cast<float>(col) * 360.0f / 25 * engine::Mathf::Deg2Rad;
      const float r = 1.0f + static_cast<float>(ring);
      auto* o = engine::Object::Create("Monster");
      o->SetPosition({r * std::cos(a), r * std::sin(a), 0});
      o->AddComponent<engine::CapsuleCollider2D>()->SetSize({0.6f, 0.8f});
      o->AddComponent<Counter>(reports);
    }
  }
  auto* hero = engine::Object::Create("Hero");
  auto* shape = engine::Object::Create("WeaponShape", hero);
  shape->AddComponent<Counter>(reports);
  for (int k = 0; k < 8; ++k) {
    // Eight pieces of a fan, each a concave arrow-like outline of 7 points.
    const float a0 = static_cast<float>(k) * 12.0f * engine::Mathf::Deg2Rad;
    const float a1 = a0 + 10.0f * engine::Mathf::Deg2Rad;
    const float inner = 0.5f, outer = 6.5f;
    auto at = [](float rad, float ang) {
      return engine::Vec2(rad * std::cos(ang), rad * std::sin(ang));
    };
    auto* poly = shape->AddComponent<engine::PolygonCollider2D>();
    poly->SetIsTrigger(true);
    poly->SetPath(0, {at(inner, a0), at(outer, a0), at(outer * 0.9f, (a0 + a1) / 2), at(outer, a1),
                      at(inner, a1), at(inner * 2, (a0 + a1) / 2), at(inner * 1.5f, a0)});
  }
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
