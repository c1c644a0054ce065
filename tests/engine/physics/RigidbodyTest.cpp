/*
 * Steps a headless engine to show when a requested body move takes effect. MovePosition only
 * stores a world position, which the next physics phase applies before Update runs, while
 * SetPosition acts immediately. Disabling the body discards a stored request for good.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

using engine::Vec3;

namespace {

// Writes down where its object stands when its Update runs.
class PositionProbe final : public engine::Component {
 public:
  std::vector<float> xs;
  void Update() override { xs.push_back(gameObject().position().x); }
};

}  // namespace

TEST(Rigidbody, MovePositionLandsAtThePhysicsPhaseBeforeUpdate) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  engine::Object* parent = engine::Object::Create("parent");
  // An offset parent makes world and local positions differ: world (5, 6) is stored as local (5 -
  // 10, 6 - 0) = (-5, 6).
  parent->SetLocalPosition({10, 0, 0});
  engine::Object* o = engine::Object::Create("body", parent);
  auto* body = o->AddComponent<engine::Rigidbody>();
  auto* probe = o->AddComponent<PositionProbe>();
  driver.Step();

  body->MovePosition({3, 4, 0});
  EXPECT_EQ(Vec3(10, 0, 0), body->position()) << "not before the physics phase";
  EXPECT_TRUE(body->hasPendingMove());
  body->MovePosition({5, 6, 0});  // the last request of the frame wins
  driver.Step();
  EXPECT_EQ(Vec3(5, 6, 0), body->position()) << "world position";
  EXPECT_EQ(Vec3(-5, 6, 0), o->localPosition());
  EXPECT_FALSE(body->hasPendingMove());
  // One Update per step so far, so xs[1] belongs to the step that applied the move.
  ASSERT_EQ(2u, probe->xs.size());
  EXPECT_EQ(5, probe->xs[1]) << "Update of that frame sees the move";

  body->SetPosition({1, 1, 0});
  EXPECT_EQ(Vec3(1, 1, 0), body->position()) << "at once";

  body->MovePosition({9, 9, 0});
  // Switched off while the request is still pending, since no physics phase has run after
  // MovePosition.
  body->SetEnabled(false);
  driver.Step();
  EXPECT_EQ(Vec3(1, 1, 0), body->position()) << "a body switched off keeps its place";
  body->SetEnabled(true);
  driver.Step();
  EXPECT_EQ(Vec3(1, 1, 0), body->position()) << "the dropped request does not come back";
}
