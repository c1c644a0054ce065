/*
 * Tests the ready-made tweens for position, scale, rotation, colour, punch, shake and path by
 * running each on a real target and reading the target back. Most tests step a simulated clock at
 * 1/60 s and compare values half way and at the end; the tests for flashes, Bezier paths and
 * doubles set their own delta. Where the motion has no simple closed form, a test samples every
 * frame and checks its bounds, swings or pace. End values are often compared exactly, because a
 * finished tween must land on its target without rounding error.
 */
#include <cmath>

#include "engine/core/Random.h"
#include "tests/engine/tween/TweenTestSupport.h"

using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::RotateMode;
using engine::Tweens;
using engine::Vec3;

namespace {
// Brings an angle into one positive turn. fmod keeps the sign of its input, so -30 stays -30 and
// then becomes 330.
float Wrap(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
// Degrees turned between two readings, the short way round.
float Turned(float from, float to) {
  // From 350 to 10 the plain difference is -340; adding 360 gives the short way, 20.
  float d = Wrap(to) - Wrap(from);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
}  // namespace

TEST_F(TweenWorld, PositionShortcutsWorldLocalAndOneAxis) {
  Object* parent = Object::Create("parent");
  parent->SetLocalPosition({10, 0, 0});
  Object* child = Object::Create("child", parent);
  child->SetLocalPosition({1, 2, 3});
  struct Case {
    const char* name;
    // Makes the tween only when its row's turn comes; made together, the tweens would run at the
    // same time.
    std::function<engine::TweenPtr()> make;
    std::function<float()> read;
    float expected;
    // Reads the other coordinates, with the moved one zeroed where needed, to show that a one-axis
    // tween leaves them alone.
    std::function<Vec3()> untouched;
    Vec3 untouchedExpected;
  };
  // The rows share one child and depend on their order: each starts where the row before left it.
  // MoveY expects x to be 20 because MoveX put it there, and LocalMoveX to 1 gives world x 11
  // because the parent stands at 10.
  const Case cases[] = {
      {"MoveX",
       [&] { return Tweens::MoveX(*child, 20, 0.1f); },
       [&] { return child->position().x; },
       20,
       [&] {
         return child->localPosition() - Vec3{child->localPosition().x, 0, 0};
       },
       {0, 2, 3}},
      {"MoveY",
       [&] { return Tweens::MoveY(*child, 5, 0.1f); },
       [&] { return child->position().y; },
       5,
       [&] {
         return Vec3{child->position().x, 0, child->position().z};
       },
       {20, 0, 3}},
      {"MoveZ",
       [&] { return Tweens::MoveZ(*child, -1, 0.1f); },
       [&] { return child->position().z; },
       -1,
       [&] {
         return Vec3{child->position().x, child->position().y, 0};
       },
       {20, 5, 0}},
      {"LocalMoveX",
       [&] { return Tweens::LocalMoveX(*child, 1, 0.1f); },
       [&] { return child->localPosition().x; },
       1,
       [&] { return child->position(); },
       {11, 5, -1}},
      {"LocalMoveY",
       [&] { return Tweens::LocalMoveY(*child, 7, 0.1f); },
       [&] { return child->localPosition().y; },
       7,
       [&] {
         return Vec3{child->localPosition().x, 0, 0};
       },
       {1, 0, 0}},
      {"LocalMoveZ",
       [&] { return Tweens::LocalMoveZ(*child, 4, 0.1f); },
       [&] { return child->localPosition().z; },
       4,
       [&] {
         return Vec3{0, child->localPosition().y, 0};
       },
       {0, 7, 0}},
  };
  for (const Case& c : cases) {
    auto t = c.make();
    EXPECT_EQ(child, t->target()) << c.name;
    driver.Step(6);
    EXPECT_NEAR(c.expected, c.read(), 1e-4f) << c.name;
    const Vec3 u = c.untouched();
    EXPECT_NEAR(c.untouchedExpected.x, u.x, 1e-4f) << c.name;
    EXPECT_NEAR(c.untouchedExpected.y, u.y, 1e-4f) << c.name;
    EXPECT_NEAR(c.untouchedExpected.z, u.z, 1e-4f) << c.name;
  }
  Tweens::Move(*child, {0, 0, 0}, 0.1f);
  driver.Step(6);
  EXPECT_EQ((Vec3{0, 0, 0}), child->position());
  // World 0 under a parent at x 10 is local -10.
  EXPECT_EQ((Vec3{-10, 0, 0}), child->localPosition());
  Tweens::LocalMove(*child, {1, 1, 1}, 0.1f);
  driver.Step(6);
  EXPECT_EQ((Vec3{1, 1, 1}), child->localPosition());
}

TEST_F(TweenWorld, ScaleShortcuts) {
  Object* o = Object::Create("o");
  Tweens::Scale(*o, 2, 0.1f);
  driver.Step(6);
  EXPECT_EQ((Vec3{2, 2, 2}), o->localScale());
  Tweens::ScaleX(*o, 3, 0.1f);
  driver.Step(6);
  EXPECT_EQ((Vec3{3, 2, 2}), o->localScale());
  // Both tweens run over the same frames, so each must write only its own axis; writing back a
  // whole stored vector would undo the other.
  Tweens::ScaleY(*o, 4, 0.1f);
  Tweens::ScaleZ(*o, 5, 0.1f);
  driver.Step(6);
  EXPECT_EQ((Vec3{3, 4, 5}), o->localScale()) << "two axes at once do not overwrite each other";
  Tweens::Scale(*o, Vec3{1, 0.5f, 0.25f}, 0.1f)->SetEase(Ease::Linear);
  driver.Step(3);
  // Half way from 3 to 1.
  EXPECT_NEAR(2.0f, o->localScale().x, 1e-4f);
  driver.Step(3);
  EXPECT_EQ((Vec3{1, 0.5f, 0.25f}), o->localScale());
}

TEST_F(TweenWorld, RotationShortestAndBeyond360) {
  struct Case {
    const char* name;
    float from, to;
    RotateMode mode;
    bool relative;
    float expectedHalf, expectedEnd;
  };
  // Angles are stored unwrapped. Shortest from 10 to 350 goes -20 degrees, through 0 to -10.
  // Beyond360 takes the target as written: 30 to 720 passes 375. A start of -360 counts as 0
  // there, or the turn would have no length. A relative turn adds its full amount even in Shortest
  // mode: 100 + 400 = 500.
  const Case cases[] = {
      {"shortest wraps", 10, 350, RotateMode::Shortest, false, 0, -10},
      {"shortest to -360 stays", 0, -360, RotateMode::Shortest, false, 0, 0},
      {"beyond: full turn", 0, -360, RotateMode::Beyond360, false, -180, -360},
      {"beyond from an unwrapped -360", -360, -360, RotateMode::Beyond360, false, -180, -360},
      {"beyond 720", 30, 720, RotateMode::Beyond360, false, 375, 720},
      {"relative", 100, 400, RotateMode::Shortest, true, 300, 500},
  };
  for (const Case& c : cases) {
    Object* o = Object::Create(c.name);
    o->SetLocalRotation(c.from);
    auto t = Tweens::LocalRotate(*o, c.to, 1, c.mode);
    t->SetEase(Ease::Linear).SetRelative(c.relative);
    driver.Step(30);
    EXPECT_NEAR(c.expectedHalf, o->localRotation(), 1e-3f) << c.name;
    driver.Step(30);
    EXPECT_NEAR(c.expectedEnd, o->localRotation(), 1e-3f) << c.name;
  }
  // World rotation under a turned parent.
  Object* parent = Object::Create("parent");
  parent->SetLocalRotation(90);
  Object* child = Object::Create("child", parent);
  Tweens::Rotate(*child, 180, 0.1f);
  driver.Step(6);
  EXPECT_NEAR(180, child->rotation(), 1e-3f);
  // The parent supplies 90 of the 180 world degrees.
  EXPECT_NEAR(90, child->localRotation(), 1e-3f);
}

TEST_F(TweenWorld, FullTurnsRestartedAtCompletionTurnSteadily) {
  // One turn to -360 in 1.2 s, again and again: 300 degrees per second, 5 per frame.
  Object* looped = Object::Create("looped");
  Tweens::LocalRotate(*looped, -360, 1.2f, RotateMode::Beyond360)
      ->SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);

  Object* recreated = Object::Create("recreated");
  // The function starts itself again from its tween's completion callback and is captured by
  // reference, so it has to outlive the tweens it makes.
  std::function<void()> turn = [&] {
    recreated->SetLocalRotation(0);
    Tweens::LocalRotate(*recreated, -360, 1.2f, RotateMode::Beyond360)
        ->SetEase(Ease::Linear)
        .OnComplete([&] { turn(); });
  };
  turn();
  // The same without resetting the angle first: the turn still starts from the stored -360.
  Object* unreset = Object::Create("unreset");
  std::function<void()> turnOn = [&] {
    Tweens::LocalRotate(*unreset, -360, 1.2f, RotateMode::Beyond360)
        ->SetEase(Ease::Linear)
        .OnComplete([&] { turnOn(); });
  };
  turnOn();

  // Takes the first reading with the turns already under way, so that every later difference
  // covers one full frame of motion.
  driver.Step(1);
  float prev[3] = {looped->localRotation(), recreated->localRotation(), unreset->localRotation()};
  // 72 frames are one turn of 1.2 s. Three turns carry the check across the joins, where a lost or
  // doubled frame would show as a step other than -5 degrees.
  for (int frame = 0; frame < 72 * 3; ++frame) {
    driver.Step(1);
    const float now[3] = {looped->localRotation(), recreated->localRotation(),
                          unreset->localRotation()};
    for (int i = 0; i < 3; ++i) {
      ASSERT_NEAR(-5.0f, Turned(prev[i], now[i]), 1e-3f)
          << "object " << i << " frame " << frame << ": " << prev[i] << " -> " << now[i];
      prev[i] = now[i];
    }
  }
  // These turns have no end of their own. They are stopped here while turn and turnOn, which their
  // callbacks use, still exist.
  Tweens::KillAll();
}

TEST_F(TweenWorld, GenericTintAndFade) {
  Swatch swatch;  // not an engine object
  auto t = Tweens::Tint(swatch, engine::Color(0, 0, 1, 0.5f), 0.1f);
  // The target is the plain object's address, so a tween can be tied to something outside the
  // engine.
  EXPECT_EQ(&swatch, t->target());
  t->SetEase(Ease::Linear);
  driver.Step(3);
  EXPECT_NEAR(0.5f, swatch.c.r, 1e-4f);
  // Alpha goes from 1 to 0.5, so half way is 0.75.
  EXPECT_NEAR(0.75f, swatch.c.a, 1e-4f);
  driver.Step(3);
  EXPECT_EQ(engine::Color(0, 0, 1, 0.5f), swatch.c);

  auto* tinted = Object::Create("sprite")->AddComponent<Tinted>();
  tinted->SetColor({0.2f, 0.4f, 0.6f, 1});
  Tweens::Fade(*tinted, 0, 0.1f)->SetEase(Ease::Linear);
  driver.Step(3);
  EXPECT_NEAR(0.5f, tinted->color().a, 1e-4f);
  EXPECT_EQ(0.4f, tinted->color().g) << "a fade keeps the colour";
  driver.Step(3);
  EXPECT_EQ(0.0f, tinted->color().a);
  // Kill returns how many tweens it stopped; the fade has already ended.
  EXPECT_EQ(0, Tweens::Kill(tinted)) << "finished tweens are not counted";
}

TEST_F(TweenWorld, FlashColourPassesThroughTheEndValueSixTimes) {
  Swatch s;
  // Starts as the end colour with alpha 0, so alpha alone shows the flashes.
  s.c = engine::Color(1, 1, 1, 0);
  // For Flash the second argument of SetEase is the number of flashes.
  Tweens::Tint(s, engine::Color::white(), 0.4f)->SetEase(Ease::Flash, 6);
  driver.SetDelta(1.0 / 600);  // fine steps to see every flash
  int flashes = 0;
  bool armed = true;
  // 240 steps of 1/600 s cover exactly the 0.4 s of the tween, about 40 samples for each flash.
  for (int i = 0; i < 240; ++i) {
    driver.Step(1);
    // One flash stays above 0.99 for several samples; it counts once, until alpha has fallen below
    // 0.5.
    if (armed && s.c.a > 0.99f) {
      ++flashes;
      armed = false;
    }
    if (s.c.a < 0.5f) armed = true;
  }
  EXPECT_EQ(6, flashes);
  EXPECT_EQ(1.0f, s.c.a);
}

TEST_F(TweenWorld, PunchSwingsAroundTheStartAndComesBack) {
  Object* o = Object::Create("o");
  o->SetLocalScale({1, 1, 1});
  auto t = Tweens::PunchScale(*o, {0.5f, 0.5f, 0.5f}, 1, 10, 1);
  t->SetEase(Ease::Linear);
  float hi = 1, lo = 1;
  int swings = 0;
  float prevSign = 0;
  for (int i = 0; i < 60; ++i) {
    driver.Step(1);
    const float s = o->localScale().x;
    hi = std::max(hi, s);
    lo = std::min(lo, s);
    // Values within 0.0001 of the start keep the previous sign, so rounding near the rest scale
    // does not count as a swing.
    const float sign = s > 1.0001f ? 1.0f : (s < 0.9999f ? -1.0f : prevSign);
    // prevSign begins at 0, so the first move away from the start counts too.
    if (sign != prevSign && sign != 0) ++swings;
    prevSign = sign;
  }
  // The start scale 1 plus the punch 0.5.
  EXPECT_NEAR(1.5f, hi, 0.01f) << "the first swing reaches the punch";
  EXPECT_LT(lo, 0.7f) << "elasticity 1 swings back past the start";
  EXPECT_GE(swings, 8) << "10 swings a second";
  EXPECT_EQ((Vec3{1, 1, 1}), o->localScale());

  // Elasticity 0 never goes behind the start.
  Object* p = Object::Create("p");
  Tweens::PunchPosition(*p, {0, 2, 0}, 0.5f, 10, 0)->SetEase(Ease::Linear);
  float lowest = 0, highest = 0;
  // 30 steps are the whole 0.5 s, so the exact comparison after the loop sees the finished tween.
  for (int i = 0; i < 30; ++i) {
    driver.Step(1);
    lowest = std::min(lowest, p->localPosition().y);
    highest = std::max(highest, p->localPosition().y);
  }
  EXPECT_GE(lowest, -1e-4f);
  EXPECT_GT(highest, 1.9f);
  EXPECT_EQ((Vec3{0, 0, 0}), p->localPosition());
}

TEST_F(TweenWorld, ShakeDrawsFromTheEngineRandomAndSettles) {
  // Runs one complete shake on a new object and returns its position after every frame. The tween
  // is over when this returns, so it cannot draw random numbers during the next run.
  auto run = [&](uint64_t seed) {
    // Seeding comes before the tween is made, so the path depends on the seed whether the numbers
    // are drawn at creation or later.
    engine::Random::InitState(seed);
    Object* o = Object::Create("o");
    o->SetLocalPosition({5, 5, 1});
    Tweens::ShakePosition(*o, 0.5f, {1, 2, 0}, 20, 90, true)->SetEase(Ease::Linear);
    std::vector<Vec3> path;
    for (int i = 0; i < 30; ++i) {
      driver.Step(1);
      path.push_back(o->localPosition());
    }
    return path;
  };
  const auto a = run(7);
  const auto b = run(7);
  const auto c = run(8);
  EXPECT_EQ(a, b) << "the same seed shakes the same way";
  EXPECT_NE(a, c);
  EXPECT_EQ((Vec3{5, 5, 1}), a.back()) << "back at the start";
  float maxDx = 0, maxDy = 0, early = 0, late = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    maxDx = std::max(maxDx, std::fabs(a[i].x - 5));
    maxDy = std::max(maxDy, std::fabs(a[i].y - 5));
    EXPECT_EQ(1.0f, a[i].z) << "a 2D shake keeps z";
    const float d = Vec3::Distance(a[i], {5, 5, 1});
    // Sums the distance from the start over the first and the last ten of 30 frames; windows of
    // equal size make the two sums comparable.
    if (i < 10) early += d;
    if (i >= 20) late += d;
  }
  // The strength is given per axis, 1 in x and 2 in y, and bounds the offset on that axis.
  EXPECT_LE(maxDx, 1.0f + 1e-4f);
  EXPECT_LE(maxDy, 2.0f + 1e-4f);
  // Rules out a shake that keeps the bounds by hardly moving.
  EXPECT_GT(maxDx + maxDy, 0.5f);
  EXPECT_GT(early, late) << "fade-out shrinks the shake";

  engine::Random::InitState(3);
  Object* r = Object::Create("r");
  r->SetLocalRotation(45);
  Tweens::ShakeRotation(*r, 0.3f, 30, 20, 0, false)->SetEase(Ease::Linear);
  float widest = 0;
  for (int i = 0; i < 18; ++i) {
    driver.Step(1);
    widest = std::max(widest, std::fabs(r->localRotation() - 45));
  }
  // The strength of 30 degrees bounds the turn to either side of the start angle, 45.
  EXPECT_LE(widest, 30 + 1e-3f);
  EXPECT_GT(widest, 5.0f);
  EXPECT_EQ(45.0f, r->localRotation());
}

TEST_F(TweenWorld, PathsAtEvenSpeed) {
  Object* o = Object::Create("o");
  // Two segments of lengths 1 and 3: a quarter of the time reaches the corner.
  Tweens::Path(*o, {{1, 0, 0}, {1, 3, 0}}, 1)->SetEase(Ease::Linear);
  driver.Step(15);
  EXPECT_NEAR(1, o->position().x, 1e-4f);
  EXPECT_NEAR(0, o->position().y, 1e-4f);
  driver.Step(15);
  EXPECT_NEAR(1, o->position().x, 1e-4f);
  // Half the time covers 2 of the 4 units: 1 along x, then 1 up the second segment.
  EXPECT_NEAR(1, o->position().y, 1e-4f);
  driver.Step(30);
  EXPECT_EQ((Vec3{1, 3, 0}), o->position());

  // A curve goes through every point and keeps a steady pace.
  Object* c = Object::Create("c");
  const std::vector<Vec3> pts{{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  auto t = Tweens::LocalPath(*c, pts, 1, engine::PathType::CatmullRom, 20);
  // The points are offsets from the start. The object starts at the origin, so they can be
  // compared with its positions directly.
  t->SetEase(Ease::Linear).SetRelative();
  float nearest[3] = {1e9f, 1e9f, 1e9f};
  std::vector<float> steps;
  Vec3 prev = c->localPosition();
  for (int i = 0; i < 60; ++i) {
    driver.Step(1);
    const Vec3 p = c->localPosition();
    // Keeps the closest approach to each point. A point can fall between two frames, which is why
    // the limit below is not zero.
    for (int k = 0; k < 3; ++k) nearest[k] = std::min(nearest[k], Vec3::Distance(p, pts[k]));
    steps.push_back(Vec3::Distance(prev, p));
    prev = p;
  }
  for (int k = 0; k < 3; ++k) EXPECT_LT(nearest[k], 0.06f) << "point " << k;
  EXPECT_EQ(pts.back(), c->localPosition());
  const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  // The longest frame step may be at most 15 percent longer than the shortest. Moving evenly in
  // the curve's own parameter, without measuring length, would speed up and slow down within a
  // segment.
  EXPECT_LT(*hi / *lo, 1.15f) << "even speed along the curve: " << *lo << " to " << *hi;
}

TEST_F(TweenWorld, CubicBezierPathsTakeTheirPointsInGroupsOfThree) {
  Object* o = Object::Create("o");
  // One arch from (0, 0) to (10, 0) with controls (0, 10) and (10, 10): symmetric, so half the
  // time (at an even speed) is the curve's middle, 1/8 (0 + 3 * 10) + 1/8 (3 * 10 + 10) in x and
  // 3/8 10 + 3/8 10 in y. The second group runs straight on to (20, 0); the 7th point is no
  // whole group and is ignored.
  const std::vector<Vec3> pts{{10, 0, 0}, {0, 10, 0}, {10, 10, 0}, {20, 0, 0},
                              {10, 0, 0}, {20, 0, 0}, {99, 99, 0}};
  // Uses the form with a getter and a setter instead of an object; the path starts from what the
  // getter returns.
  auto t = Tweens::Path([o] { return o->position(); }, [o](Vec3 v) { o->SetPosition(v); }, pts, 1,
                        engine::PathType::CubicBezier, 200);
  t->SetEase(Ease::Linear);
  float archLength = 0;
  {
    // Measured the way the tween does: 200 chords of the arch.
    Vec3 prev{0, 0, 0};
    for (int i = 1; i <= 200; ++i) {
      const float u = i / 200.0f, v = 1 - u;
      // The cubic Bezier formula with the zero terms left out: the start adds nothing, the first
      // control has x 0 and the end has y 0.
      const Vec3 p{3 * v * u * u * 10 + u * u * u * 10, 3 * v * v * u * 10 + 3 * v * u * u * 10, 0};
      archLength += Vec3::Distance(prev, p);
      prev = p;
    }
  }
  // The time at which the middle of the arch is reached: half the arch of the whole length.
  // Two frames, each within the engine's largest frame delta.
  const float middle = 0.5f * archLength / (archLength + 10);
  driver.SetDelta(middle / 2);
  driver.Step(2);
  EXPECT_NEAR(5, o->position().x, 0.02f);
  EXPECT_NEAR(7.5f, o->position().y, 0.02f);
  driver.SetDelta(0.25);
  // One more second, longer than the two thirds still to run, so the tween ends and lands on its
  // last whole group.
  driver.Step(4);
  EXPECT_EQ((Vec3{20, 0, 0}), o->position());
}

TEST_F(TweenWorld, DoubleValuesCountBeyondAFloatsExactRange) {
  double v = 0;
  Tweens::To<double>([] { return 0.0; }, [&v](double x) { v = x; }, 10000000001.0, 1)
      ->SetEase(Ease::Linear);
  driver.SetDelta(0.25);
  driver.Step(2);
  // Half of 10000000001. Neighbouring floats are 512 apart at this size, so passing through a
  // float anywhere on the way would lose the 0.5.
  EXPECT_EQ(5000000000.5, v) << "a float would read 5000000000";
  driver.Step(2);
  EXPECT_EQ(10000000001.0, v);
}
