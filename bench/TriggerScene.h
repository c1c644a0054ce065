#pragma once

// The battle's busiest trigger pass, shared by the physics and allocation benchmarks: 150 figures
// on the ring grid (6 rings of 25 capsules) and a weapon shape of 8 concave polygons turning
// about the hero, which the caller turns by a few degrees before each pass.
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace bench {

// Counts reports so the pass cannot be optimised away.
class TriggerCounter final : public engine::Component {
 public:
  explicit TriggerCounter(int64_t& n) : n_(n) {}
  void OnTriggerEnter2D(engine::Collider2D&) override { ++n_; }
  void OnTriggerStay2D(engine::Collider2D&) override { ++n_; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++n_; }

 private:
  int64_t& n_;
};

// Returns the shape's object.
inline engine::Object* BuildTriggerScene(int64_t& reports) {
  for (int ring = 0; ring < 6; ++ring) {
    for (int col = 0; col < 25; ++col) {
      const float a = static_cast<float>(col) * 360.0f / 25 * engine::Mathf::Deg2Rad;
      const float r = 1.0f + static_cast<float>(ring);
      auto* o = engine::Object::Create("Monster");
      o->SetPosition({r * std::cos(a), r * std::sin(a), 0});
      o->AddComponent<engine::CapsuleCollider2D>()->SetSize({0.6f, 0.8f});
      o->AddComponent<TriggerCounter>(reports);
    }
  }
  auto* hero = engine::Object::Create("Hero");
  auto* shape = engine::Object::Create("WeaponShape", hero);
  shape->AddComponent<TriggerCounter>(reports);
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
  return shape;
}

}  // namespace bench
