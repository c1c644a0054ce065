/*
 * Steps scenes of overlapping colliders and compares the Enter, Stay and Exit lines that probes on
 * both sides record. Most tests share a scene in which a wedge-shaped trigger sits at the centre
 * of a ring of 24 small capsules, three of which it covers at rotation 0. The physics pass
 * remembers the pairs in contact between frames, so one step normally yields entries and later
 * ones stays. Switching a collider off reports exits outside the pass. The remaining tests cover
 * which pairs count, concave outlines, and callbacks that change or re-enter the pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Has to match the 15 degree spacing used below: 24 * 15 = 360 closes the ring.
constexpr int kColumns = 24;
constexpr float kRingRadius = 3;
constexpr float kCapsuleRadius = 0.2f;
constexpr float kHalfAngle = 20;  // degrees either side of the wedge's middle

// A wedge from the origin out to radius 4.5, centred on +x, as one polygon.
std::vector<Vec2> Wedge() {
  std::vector<Vec2> pts{{0, 0}};
  // Nine rim points, 5 degrees apart from -20 to 20. The chords between them stay beyond radius
  // 4.49, well outside the capsules, which end at 3.2, so only the two straight sides decide
  // coverage.
  for (int k = 0; k <= 8; ++k) {
    const float a =
        (-kHalfAngle + 2 * kHalfAngle * static_cast<float>(k) / 8) * engine::Mathf::Deg2Rad;
    pts.push_back({4.5f * std::cos(a), 4.5f * std::sin(a)});
  }
  return pts;
}

struct Ring {
  std::vector<engine::CapsuleCollider2D*> capsules;
  // Sized up front because the probes keep references to its elements; growing the vector later
  // would leave them dangling.
  std::vector<TriggerLog> logs = std::vector<TriggerLog>(kColumns);
};

void BuildRing(Ring& ring) {
  for (int i = 0; i < kColumns; ++i) {
    const float a = static_cast<float>(i) * 15 * engine::Mathf::Deg2Rad;
    auto* o = engine::Object::Create("m" + std::to_string(i));
    o->SetPosition({kRingRadius * std::cos(a), kRingRadius * std::sin(a), 0});
    o->SetTag("Monster");
    auto* c = o->AddComponent<engine::CapsuleCollider2D>();
    // Width equals height, which makes each capsule a circle, as the angle formula in Covered
    // assumes.
    c->SetSize({2 * kCapsuleRadius, 2 * kCapsuleRadius});
    o->AddComponent<TriggerProbe>(ring.logs[static_cast<size_t>(i)]);
    ring.capsules.push_back(c);
  }
}

// Whether the wedge turned to `rotation` degrees covers capsule i, from the angles alone: a circle
// at distance d meets a ray from the origin when its angle to the ray is below asin(r / d).
bool Covered(int i, float rotation) {
  // About 3.8 degrees, which puts the limit near 23.8. The turning test moves in steps of 5
  // degrees, so its angles come to 20 (covered) or 25 (not covered) and rounding cannot tip the
  // result.
  const float margin = std::asin(kCapsuleRadius / kRingRadius) * engine::Mathf::Rad2Deg;
  const float delta = std::fabs(engine::Mathf::DeltaAngle(rotation, static_cast<float>(i) * 15));
  return delta <= kHalfAngle + margin;
}

// The engine is declared first because the driver is built from it and the constructor creates
// objects in it. The probes refer to logs inside the scene, so a scene has to stay where it was
// built.
struct Scene {
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::Object* hero = nullptr;
  engine::Object* shape = nullptr;
  engine::PolygonCollider2D* poly = nullptr;
  TriggerLog shapeLog;
  Ring ring;

  Scene() {
    hero = engine::Object::Create("Hero");
    shape = engine::Object::Create("WeaponShape", hero);
    poly = shape->AddComponent<engine::PolygonCollider2D>();
    poly->SetPath(0, Wedge());
    poly->SetIsTrigger(true);
    shape->AddComponent<TriggerProbe>(shapeLog);
    BuildRing(ring);
  }
  void ClearLogs() {
    shapeLog.lines.clear();
    // Empties the lines but keeps the logs themselves, to which the probes still refer.
    for (auto& l : ring.logs) l.lines.clear();
  }
};

}  // namespace

TEST(TriggerPass, TurningShapeReportsEachCapsuleItCoversAtEveryFrame) {
  Scene s;
  // Coverage as of the previous frame. Together with the current coverage it decides which report
  // is due.
  std::vector<bool> inside(kColumns, false);
  int enters = 0, exits = 0;
  // Clockwise like the weapon shape, 5 degrees a frame, two full turns.
  for (int frame = 0; frame < 144; ++frame) {
    const float rotation = -5.0f * static_cast<float>(frame);
    // The shape is a child of the hero, so an unrotated hero makes its local rotation the world
    // rotation that Covered expects.
    s.hero->SetLocalRotation(0);
    s.shape->SetLocalRotation(rotation);
    s.ClearLogs();
    s.driver.Step();
    for (int i = 0; i < kColumns; ++i) {
      const std::string name = "m" + std::to_string(i);
      const bool now = Covered(i, rotation);
      const TriggerLog& log = s.ring.logs[static_cast<size_t>(i)];
      // Stays empty when the capsule is outside in both frames. Comparing the whole log also
      // catches doubled or extra reports.
      std::string expected;
      if (now && !inside[static_cast<size_t>(i)]) expected = "Enter:WeaponShape ";
      if (now && inside[static_cast<size_t>(i)]) expected = "Stay:WeaponShape ";
      if (!now && inside[static_cast<size_t>(i)]) expected = "Exit:WeaponShape ";
      ASSERT_EQ(expected, log.Joined()) << "capsule " << i << " at rotation " << rotation;
      const int want = (now && !inside[static_cast<size_t>(i)]) ? 1 : 0;
      ASSERT_EQ(want, s.shapeLog.Count("Enter:" + name))
          << "shape side, capsule " << i << " at " << rotation;
      ASSERT_EQ((!now && inside[static_cast<size_t>(i)]) ? 1 : 0, s.shapeLog.Count("Exit:" + name));
      enters += want;
      exits += (!now && inside[static_cast<size_t>(i)]) ? 1 : 0;
      // Updated only after both sides are checked, since the checks need the old value.
      inside[static_cast<size_t>(i)] = now;
    }
  }
  // The last frame stands at -715 degrees. By then each of the 24 capsules has been entered twice,
  // on top of the 3 from frame 0: 48 + 3 = 51.
  EXPECT_EQ(2 * kColumns + 3, enters)
      << "every capsule entered once per turn (3 covered from the start)";
  EXPECT_GE(exits, 2 * kColumns);
}

TEST(TriggerPass, ReportsGoToEveryComponentOfBothObjectsInAFixedOrder) {
  Scene s;
  TriggerLog second;
  // A second probe on the same object must receive the same reports in the same order as the
  // first.
  s.shape->AddComponent<TriggerProbe>(second);
  s.driver.Step();
  // Covered at rotation 0: columns 23, 0 and 1 (angles -15, 0, 15).
  EXPECT_EQ("Enter:m0 Enter:m1 Enter:m23 ", s.shapeLog.Joined())
      << "in the order the colliders were switched on";
  EXPECT_EQ(s.shapeLog.Joined(), second.Joined());
  // Counts pairs of colliders, not reports: three contacts, although two probes hear of each on
  // the shape's side.
  EXPECT_EQ(3u, engine::Engine::Get().Service<engine::PhysicsWorld2D>().contactCount());
  s.ClearLogs();
  second.lines.clear();
  s.driver.Step();
  EXPECT_EQ("Stay:m0 Stay:m1 Stay:m23 ", s.shapeLog.Joined());
}

TEST(TriggerPass, SwitchingOffReportsExitsAtOnceAndSwitchingOnReportsEntriesAgain) {
  Scene s;
  s.driver.Step();
  s.ClearLogs();

  // No step follows before the checks, so the exits must be delivered within this call.
  s.poly->SetEnabled(false);
  EXPECT_EQ("Exit:m0 Exit:m1 Exit:m23 ", s.shapeLog.Joined())
      << "own side hears it: the collider was switched off";
  EXPECT_EQ("Exit:WeaponShape ", s.ring.logs[0].Joined());
  EXPECT_EQ("Exit:WeaponShape ", s.ring.logs[23].Joined());
  // Capsule 2 sits at 30 degrees, beyond the wedge's reach, so it had no contact to lose.
  EXPECT_EQ("", s.ring.logs[2].Joined());
  s.ClearLogs();
  s.driver.Step(3);
  EXPECT_EQ("", s.shapeLog.Joined()) << "nothing while off";

  // Off and on without a frame between: the overlaps are new entries.
  s.poly->SetEnabled(true);
  s.driver.Step();
  EXPECT_EQ("Enter:m0 Enter:m1 Enter:m23 ", s.shapeLog.Joined());
  s.ClearLogs();
  // Switching off ends the contacts and switching on does not restore them; the next pass finds
  // the overlaps afresh.
  s.poly->SetEnabled(false);
  s.poly->SetEnabled(true);
  EXPECT_EQ("Exit:m0 Exit:m1 Exit:m23 ", s.shapeLog.Joined());
  s.ClearLogs();
  s.driver.Step();
  EXPECT_EQ("Enter:m0 Enter:m1 Enter:m23 ", s.shapeLog.Joined()) << "reported anew, not as stays";
  EXPECT_EQ("Enter:WeaponShape ", s.ring.logs[1].Joined());
}

TEST(TriggerPass, DeactivatedOrDestroyedObjectsReportExitsToTheOtherSideOnly) {
  enum class How { Deactivate, Destroy, DestroyImmediate, DestroyCollider };
  const struct {
    How how;
    const char* what;
    // False only for Destroy, which leaves the object in place until the end of the next step.
    bool exitAtOnce;
  } cases[] = {
      {How::Deactivate, "deactivated", true},
      {How::Destroy, "destroyed at the end of the frame", false},
      {How::DestroyImmediate, "destroyed at once", true},
      {How::DestroyCollider, "collider destroyed", true},
  };
  for (const auto& c : cases) {
    Scene s;
    s.driver.Step();
    s.ClearLogs();
    engine::Object* m0 = &s.ring.capsules[0]->gameObject();
    // Compares equal to null once its object is gone, which the raw pointer m0 could not show.
    engine::Ref<engine::Object> ref(m0);
    switch (c.how) {
      case How::Deactivate:
        m0->SetActive(false);
        break;
      case How::Destroy:
        engine::Object::Destroy(m0);
        break;
      case How::DestroyImmediate:
        engine::Object::DestroyImmediate(m0);
        break;
      case How::DestroyCollider:
        engine::Object::DestroyImmediate(s.ring.capsules[0]);
        break;
    }
    if (!c.exitAtOnce) {
      EXPECT_EQ("", s.shapeLog.Joined()) << c.what;
      s.driver.Step();  // the stays of this frame come before the destruction
      // Counted rather than compared as a whole, because the stays of that step are in the log as
      // well.
      EXPECT_EQ(1, s.shapeLog.Count("Exit:m0")) << c.what << ": " << s.shapeLog.Joined();
    } else {
      EXPECT_EQ("Exit:m0 ", s.shapeLog.Joined()) << c.what;
    }
    EXPECT_EQ(0, s.ring.logs[0].Count("Exit:WeaponShape"))
        << c.what << ": the side that went away hears no exit";
    s.ClearLogs();
    s.driver.Step(2);
    EXPECT_EQ(0, s.shapeLog.Count("Stay:m0"))
        << c.what << " stops appearing: " << s.shapeLog.Joined();
    EXPECT_EQ(0, s.shapeLog.Count("Enter:m0")) << c.what;
    // The neighbour still reports one stay for each of the two steps, which proves the pass ran
    // and the silence about m0 means something.
    EXPECT_EQ(2, s.shapeLog.Count("Stay:m1")) << c.what;
    // Only a deactivated object can come back. Destroying just the collider leaves the object
    // alive, so that case is left out of the null check too.
    if (c.how == How::Deactivate) {
      m0->SetActive(true);
      s.ClearLogs();
      s.driver.Step();
      EXPECT_EQ("Enter:WeaponShape ", s.ring.logs[0].Joined()) << "active again: a new entry";
    } else if (c.how != How::DestroyCollider) {
      EXPECT_TRUE(ref == nullptr) << c.what;
    }
  }
}

TEST(TriggerPass, OnlyPairsWithATriggerOnTwoObjectsAreReported) {
  engine::Engine e;
  engine::HeadlessDriver d(e);
  TriggerLog la, lb, lc;
  auto make = [](const char* name, TriggerLog& log, Vec3 at) {
    auto* o = engine::Object::Create(name);
    o->SetPosition(at);
    auto* c = o->AddComponent<engine::CapsuleCollider2D>();
    // A circle of radius 0.5; the centres are 0.5 apart, so the two overlap throughout and only
    // the trigger flags change the outcome.
    c->SetSize({1, 1});
    o->AddComponent<TriggerProbe>(log);
    return c;
  };
  auto* a = make("a", la, {0, 0});
  make("b", lb, {0.5f, 0});
  d.Step();
  EXPECT_EQ("", la.Joined()) << "two solid colliders report nothing";
  // Turning a solid collider into a trigger makes the existing overlap count as an entry. One
  // trigger in the pair is enough for both sides to hear it.
  a->SetIsTrigger(true);
  d.Step();
  EXPECT_EQ("Enter:b ", la.Joined());
  EXPECT_EQ("Enter:a ", lb.Joined());
  // A second collider on the same object does not meet its sibling.
  auto* twin = a->gameObject().AddComponent<engine::CapsuleCollider2D>();
  twin->SetIsTrigger(true);
  la.lines.clear();
  d.Step();
  // The entry comes from the twin's new pair with b, the stay from the older pair. Contacts are
  // kept per collider, not per object.
  EXPECT_EQ("Enter:b Stay:b ", la.Joined()) << "entries before stays; no report between the twins";
  a->SetIsTrigger(false);
  twin->SetIsTrigger(false);
  la.lines.clear();
  d.Step();
  // The shapes still overlap, but both pairs end, giving one exit each.
  EXPECT_EQ("Exit:b Exit:b ", la.Joined()) << "no trigger left in the pairs";
  (void)lc;
}

TEST(TriggerPass, ConcaveShapeReportsOnlyWhatItsOutlineCovers) {
  engine::Engine e;
  engine::HeadlessDriver d(e);
  TriggerLog log;
  auto* shape = engine::Object::Create("U");
  auto* poly = shape->AddComponent<engine::PolygonCollider2D>();
  poly->SetPath(0, {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  poly->SetIsTrigger(true);
  shape->AddComponent<TriggerProbe>(log);
  auto* m = engine::Object::Create("m");
  // The circle's radius is 0.25, so it spans x 1.25 to 1.75 and misses the walls at 1 and 2.
  m->SetPosition({1.5f, 2, 0});
  m->AddComponent<engine::CapsuleCollider2D>()->SetSize({0.5f, 0.5f});
  d.Step();
  EXPECT_EQ("", log.Joined()) << "inside the notch, within the box and the hull";
  // Its lowest point is now 1.1 - 0.25 = 0.85, below the floor at y = 1.
  m->SetPosition({1.5f, 1.1f, 0});
  d.Step();
  EXPECT_EQ("Enter:m ", log.Joined()) << "reaching down to the notch's floor";
  log.lines.clear();
  m->SetPosition({1.5f, 2.5f, 0});
  d.Step();
  EXPECT_EQ("Exit:m ", log.Joined());
}

TEST(TriggerPass, CallbacksMaySwitchCollidersOffDuringThePass) {
  Scene s;
  // Capsule 0's entry switches capsule 1 off: its pending entry is dropped and nothing dangles.
  TriggerLog extra;
  auto* probe = s.ring.capsules[0]->gameObject().AddComponent<TriggerProbe>(extra);
  // Entries come in the order m0, m1, m23, so this runs while the other two are still waiting to
  // be reported.
  probe->onEnter = [&](engine::Collider2D&) {
    s.ring.capsules[1]->SetEnabled(false);
    // Destroys the whole object in the middle of the pass, a harder case than the disabled
    // collider above.
    engine::Object::DestroyImmediate(&s.ring.capsules[23]->gameObject());
  };
  s.driver.Step();
  EXPECT_EQ(1, s.shapeLog.Count("Enter:m0"));
  EXPECT_EQ("Enter:m0 ", s.shapeLog.Joined())
      << "the dropped entries of m1 and m23 bring no exits either";
  EXPECT_EQ("Enter:WeaponShape ", s.ring.logs[0].Joined());
  EXPECT_EQ("", s.ring.logs[1].Joined());
  s.ClearLogs();
  s.driver.Step();
  // The pair that survived carries on as a stay, so the changes made during the pass did not
  // disturb its contact.
  EXPECT_EQ("Stay:m0 ", s.shapeLog.Joined());
}

TEST(TriggerPass, AStepFromInsideACallbackDoesNothing) {
  Scene s;
  TriggerLog extra;
  auto* probe = s.ring.capsules[0]->gameObject().AddComponent<TriggerProbe>(extra);
  int nested = 0;
  probe->onEnter = [&](engine::Collider2D&) {
    ++nested;
    // The nested call returns without reporting, and the outer pass then goes on to m1 and m23.
    s.engine.Service<engine::PhysicsWorld2D>().Step();  // would report the pass's pairs again
  };
  s.driver.Step();
  EXPECT_EQ(1, nested);
  for (const char* line : {"Enter:m0", "Enter:m1", "Enter:m23"})
    EXPECT_EQ(1, s.shapeLog.Count(line)) << line << " in " << s.shapeLog.Joined();
  // A nested pass that really ran would find m0 already in contact and report a stay in the same
  // frame.
  EXPECT_EQ(0, s.shapeLog.Count("Stay:m0")) << s.shapeLog.Joined();
  s.ClearLogs();
  s.driver.Step();
  // The refusal lasts only as long as the outer pass; the next frame steps normally.
  EXPECT_EQ(1, s.shapeLog.Count("Stay:m0")) << s.shapeLog.Joined();
}
