/*
 * Checks the 2D geometry from the bottom up: segment and point-in-polygon helpers, then touching
 * between polygon and capsule colliders, then world bounds. The collider cases build a pair of
 * objects, query it in both directions and destroy it before the next pair is made. No frames are
 * stepped, so the queries must work from the current transforms, paths, offsets and sizes. Many
 * cases are near misses or near hits, where comparing boxes or edges alone would give the wrong
 * answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Shape2D.h"

using engine::Vec2;

TEST(Shape2D, SegmentPrimitives) {
  struct Case {
    const char* what;
    Vec2 p1, p2, q1, q2;
    bool intersect;
    // Squared, so the T whose stem starts 0.5 above the bar expects 0.5 * 0.5 = 0.25. Intersecting
    // segments expect 0.
    float distanceSq;
  } cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, 0},
      {"parallel apart", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, 1},
      {"touching at an end", {0, 0}, {1, 0}, {1, 0}, {1, 1}, true, 0},
      {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true, 0},
      {"collinear apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false, 1},
      {"T short of the stem", {0, 0}, {2, 0}, {1, 0.5f}, {1, 2}, false, 0.25f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.intersect, engine::detail::SegmentsIntersect(c.p1, c.p2, c.q1, c.q2)) << c.what;
    EXPECT_NEAR(c.distanceSq, engine::detail::SegmentSegmentDistanceSq(c.p1, c.p2, c.q1, c.q2),
                1e-5f)
        << c.what;
  }
  // A U open at the top: its notch is outside although its box holds it.
  const std::vector<Vec2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  // In the left arm, x 0 to 1; the next point lies in the base, y 0 to 1. Both are inside.
  EXPECT_TRUE(engine::detail::PointInPolygon({0.5f, 2}, u));
  EXPECT_TRUE(engine::detail::PointInPolygon({1.5f, 0.5f}, u));
  EXPECT_FALSE(engine::detail::PointInPolygon({1.5f, 2}, u)) << "inside the notch";
  EXPECT_FALSE(engine::detail::PointInPolygon({4, 1}, u));
}

namespace {
const std::vector<Vec2> kUnitSquare{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
const std::vector<Vec2> kU{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

engine::PolygonCollider2D* Poly(const char* name, std::vector<Vec2> points, engine::Vec3 at = {}) {
  auto* o = engine::Object::Create(name);
  o->SetPosition(at);
  auto* c = o->AddComponent<engine::PolygonCollider2D>();
  // Fills path 0 only; a case that needs a further outline adds it to the returned collider.
  c->SetPath(0, std::move(points));
  return c;
}

engine::CapsuleCollider2D* Capsule(
    const char* name, Vec2 size, engine::Vec3 at,
    engine::CapsuleDirection2D dir = engine::CapsuleDirection2D::Vertical) {
  auto* o = engine::Object::Create(name);
  o->SetPosition(at);
  auto* c = o->AddComponent<engine::CapsuleCollider2D>();
  c->SetSize(size);
  c->SetDirection(dir);
  return c;
}
}  // namespace

TEST(Collider2D, IsTouchingIsExactForEveryPairOfShapes) {
  // Must exist before any case runs, because the make functions create objects in it.
  engine::Engine e;
  using D = engine::CapsuleDirection2D;
  struct Case {
    const char* what;
    std::function<std::pair<engine::Collider2D*, engine::Collider2D*>()> make;
    bool touching;
  };
  const Case cases[] = {
      {"squares overlapping",
       [] {
         // The half sides add up to 1, so a shift of 0.9 leaves an overlap of 0.1 on each axis.
         // The next case shifts by 1.1 and leaves a gap of 0.1.
         return std::pair{Poly("a", kUnitSquare), Poly("b", kUnitSquare, {0.9f, 0.9f})};
       },
       true},
      {"squares apart",
       [] {
         return std::pair{Poly("a", kUnitSquare), Poly("b", kUnitSquare, {1.1f, 0})};
       },
       false},
      {"square inside a larger one (no edge crossing)",
       [] {
         auto* big = Poly("a", kUnitSquare);
         // The large square reaches from -2.5 to 2.5 and the small one from 0 to 1. With no edges
         // crossing, only a containment check can find the contact.
         big->gameObject().SetLocalScale({5, 5, 1});
         return std::pair<engine::Collider2D*, engine::Collider2D*>{
             big, Poly("b", kUnitSquare, {0.5f, 0.5f})};
       },
       true},
      {"square in the notch of a U (boxes overlap, shapes do not)",
       [] {
         // Scaled to 0.6, it covers x 1.2 to 1.8 and y 1.9 to 2.5, clear of the notch walls at x 1
         // and 2 and its floor at y 1.
         auto* small = Poly("b", kUnitSquare, {1.5f, 2.2f});
         small->gameObject().SetLocalScale({0.6f, 0.6f, 1});
         return std::pair<engine::Collider2D*, engine::Collider2D*>{Poly("a", kU), small};
       },
       false},
      {"square in an arm of the U",
       [] {
         return std::pair{Poly("a", kU), Poly("b", {{0.2f, 2}, {0.8f, 2}, {0.8f, 2.5f}}, {})};
       },
       true},
      {"second path of a polygon",
       [] {
         auto* a = Poly("a", kUnitSquare);
         // The second outline lies around x = 5, where the capsule is; the first ends at x = 0.5
         // and cannot account for the contact.
         a->SetPath(1, {{4.5f, -0.5f}, {5.5f, -0.5f}, {5.5f, 0.5f}, {4.5f, 0.5f}});
         return std::pair<engine::Collider2D*, engine::Collider2D*>{
             a, Capsule("b", {0.4f, 0.4f}, {5, 0})};
       },
       true},
      {"offset moves the polygon away",
       [] {
         auto* a = Poly("a", kUnitSquare);
         // The outline now spans x 2.5 to 3.5, while the capsule at the origin reaches only 0.2.
         a->SetOffset({3, 0});
         return std::pair<engine::Collider2D*, engine::Collider2D*>{
             a, Capsule("b", {0.4f, 0.4f}, {0, 0})};
       },
       false},
      {"capsule end reaches a square",
       [] {
         // Half the height is 1, so the lower tip is at 1.4 - 1 = 0.4, below the square's top at
         // 0.5. At 1.6 in the next case it stops at 0.6.
         return std::pair{Poly("a", kUnitSquare), Capsule("b", {0.2f, 2}, {0, 1.4f})};
       },
       true},
      {"capsule end short of a square",
       [] {
         return std::pair{Poly("a", kUnitSquare), Capsule("b", {0.2f, 2}, {0, 1.6f})};
       },
       false},
      {"capsule round corner misses a square's corner",
       [] {
         // Equal width and height make a circle of radius 0.5. Its centre is about 0.57 from the
         // corner (0.5, 0.5), so they miss although their boxes overlap.
         return std::pair{Poly("a", kUnitSquare), Capsule("b", {1, 1}, {0.9f, 0.9f})};
       },
       false},
      {"capsule inside a polygon",
       [] {
         auto* big = Poly("a", kUnitSquare);
         big->gameObject().SetLocalScale({10, 10, 1});
         return std::pair<engine::Collider2D*, engine::Collider2D*>{
             big, Capsule("b", {0.2f, 0.5f}, {1, 1})};
       },
       true},
      {"horizontal capsules end to end",
       [] {
         // The first ends at x = 1 and the second begins at 1.9 - 1 = 0.9, so the round ends
         // overlap by 0.1 on the axis.
         return std::pair{Capsule("a", {2, 0.5f}, {0, 0}, D::Horizontal),
                          Capsule("b", {2, 0.5f}, {1.9f, 0}, D::Horizontal)};
       },
       true},
      {"vertical capsules side by side apart",
       [] {
         // The radii add up to 0.5, less than the 0.6 between the axes.
         return std::pair{Capsule("a", {0.5f, 2}, {0, 0}), Capsule("b", {0.5f, 2}, {0.6f, 0})};
       },
       false},
      {"rotated capsule reaches across",
       [] {
         auto* a = Capsule("a", {0.2f, 4}, {0, 0});
         // Turned, it reaches x = 2 and covers the small circle at 1.8; unturned, it would end at
         // x = 0.1.
         a->gameObject().SetLocalRotation(90);  // now lies along x
         return std::pair<engine::Collider2D*, engine::Collider2D*>{
             a, Capsule("b", {0.2f, 0.2f}, {1.8f, 0})};
       },
       true},
      {"parent scale grows the child's square",
       [] {
         auto* parent = engine::Object::Create("p");
         parent->SetLocalScale({4, 4, 1});
         auto* a = Poly("a", kUnitSquare);
         // With false the child keeps its local transform, so the parent's scale applies and the
         // square spans -2 to 2.
         a->gameObject().SetParent(parent, false);
         return std::pair<engine::Collider2D*, engine::Collider2D*>{
             a, Capsule("b", {0.2f, 0.2f}, {1.8f, 1.8f})};
       },
       true},
  };
  for (const auto& c : cases) {
    auto [a, b] = c.make();
    EXPECT_EQ(c.touching, a->IsTouching(*b)) << c.what;
    // Repeated with the arguments swapped, since the result must not depend on which shape comes
    // first.
    EXPECT_EQ(c.touching, engine::Physics2D::IsTouching(*b, *a)) << c.what << " (reversed)";
    // Goes through the root so that a parent made by a case is removed along with its child.
    engine::Object::DestroyImmediate(a->gameObject().root());
    engine::Object::DestroyImmediate(b->gameObject().root());
  }
}

TEST(Collider2D, BoundsFollowTheWorldTransformAndSwitchedOffCollidersTouchNothing) {
  engine::Engine e;
  auto* sq = Poly("sq", kUnitSquare, {10, 0, 2});
  sq->SetOffset({1, 0});
  sq->gameObject().SetLocalRotation(45);
  const engine::Bounds b = sq->bounds();
  // Half the diagonal of a unit square, about 0.707: turned by 45 degrees, its corners point along
  // the axes. The offset (1, 0) turns to (0.707, 0.707) and is added to the position.
  const float h = std::sqrt(0.5f);
  EXPECT_NEAR(10 + std::sqrt(0.5f), b.center.x, 1e-4f) << "the offset turns with the object";
  EXPECT_NEAR(std::sqrt(0.5f), b.center.y, 1e-4f);
  EXPECT_NEAR(2, b.center.z, 1e-6f);
  EXPECT_NEAR(h, b.extents.x, 1e-4f);
  EXPECT_NEAR(h, b.extents.y, 1e-4f);

  auto* cap = Capsule("cap", {1, 3}, {0, 0}, engine::CapsuleDirection2D::Horizontal);
  // Scaled, the capsule is 2 long and 3 thick. Length cannot be less than thickness, so it becomes
  // a circle of radius 1.5.
  cap->gameObject().SetLocalScale({2, 1, 1});
  EXPECT_NEAR(1.5f, cap->bounds().extents.x, 1e-5f)
      << "horizontal, shorter than it is thick: a circle of its height";
  EXPECT_NEAR(1.5f, cap->bounds().extents.y, 1e-5f);
  auto* cap2 = Capsule("cap2", {1, 3}, {0, 0});
  cap2->gameObject().SetLocalScale({2, 1, 1});
  // The same scaled size held vertically is 2 wide and 3 tall, a proper capsule with half extents
  // 1 and 1.5.
  EXPECT_NEAR(1, cap2->bounds().extents.x, 1e-5f);
  EXPECT_NEAR(1.5f, cap2->bounds().extents.y, 1e-5f);
  EXPECT_TRUE(cap->IsTouching(*cap2));
  cap2->SetEnabled(false);
  EXPECT_FALSE(cap->IsTouching(*cap2));
  EXPECT_NEAR(1.5f, cap2->bounds().extents.y, 1e-5f) << "a switched-off collider keeps its bounds";
  EXPECT_FALSE(cap->IsTouching(*cap)) << "a collider does not touch itself";
}
