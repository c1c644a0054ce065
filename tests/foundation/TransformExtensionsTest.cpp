/*
 * Checks the helpers that measure, search and animate objects, and the Shaker component that
 * swings them sideways. The animation tests start a coroutine, advance the engine frame by frame
 * with a HeadlessDriver and compare the scale or position after a known number of steps. The
 * timing depends on where an animation starts: inside a frame its first step already counts,
 * outside one it adds no time. Two functions share the name Berp: one is the curve from numbers to
 * a number, the other animates an object along that curve and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/MonoExtensions.h"
#include "foundation/utils/Shaker.h"
#include "foundation/utils/TransformExtensions.h"
#include "tests/foundation/HelpersFixture.h"

namespace engine {
// Readable scales on a mismatch.
static void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace {
// An empty component: the search test looks for it, and other tests use it to have something that
// can run a coroutine.
class Marker final : public engine::Component {};

int CountNamed(engine::Engine& e, const char* name) {
  int n = 0;
  // The comparison adds 1 or 0. Only root objects are looked at, so a child with the same name is
  // not counted.
  for (engine::Object* r : e.roots()) n += r->name() == name;
  return n;
}
}  // namespace

using TransformExtensionsTest = HelpersFixture;

TEST_F(TransformExtensionsTest, SetPivotKeepsTheRectInPlace) {
  engine::RectTransform* parent = engine::RectTransform::Create("parent");
  parent->SetSize({500, 500});
  engine::RectTransform* rect = engine::RectTransform::Create("button", &parent->gameObject());
  rect->SetSize({100, 40});
  rect->SetPivot({0, 0});
  rect->SetAnchoredPosition({10, 20});
  const engine::Vec3 before = rect->gameObject().localPosition();
  const engine::Rect area = rect->rect();
  // The corner is the pivot's position plus the rectangle's own offset from the pivot. It should
  // stay put while both parts change.
  const engine::Vec2 cornerBefore{before.x + area.x, before.y + area.y};

  TransformExtensions::SetPivot(rect, {0.5f, 0.5f});
  const engine::Vec3 after = rect->gameObject().localPosition();
  EXPECT_EQ(rect->pivot(), engine::Vec2(0.5f, 0.5f));
  // The pivot moves by half of 100 x 40, so the position grows by (50, 20) while the rectangle's
  // offset shrinks by the same amount.
  EXPECT_EQ(after - before, engine::Vec3(50, 20, 0));
  const engine::Rect moved = rect->rect();
  EXPECT_EQ(engine::Vec2(after.x + moved.x, after.y + moved.y), cornerBefore);
  TransformExtensions::SetPivot(nullptr, {0.5f, 0.5f});  // nothing for none
}

TEST_F(TransformExtensionsTest, MeasuresByTheRenderersOnActiveObjects) {
  EXPECT_EQ(TransformExtensions::GetHeight(nullptr), 0);
  EXPECT_EQ(TransformExtensions::GetWidth(nullptr), 0);
  engine::Object* empty = engine::Object::Create("empty");
  engine::Object* hidden = engine::Object::Create("hidden", empty);
  hidden->AddComponent<engine::SpriteRenderer>()->SetSprite("x");
  hidden->SetActive(false);
  // The only sprite sits on an inactive child, so there is nothing to measure.
  EXPECT_EQ(TransformExtensions::GetHeight(empty), 0);

  // A 1 x 2 sprite centred 3 units to the right: the box reaches from the object to it.
  engine::Object* figure = engine::Object::Create("figure");
  engine::Object* body = engine::Object::Create("body", figure);
  body->SetLocalPosition({3, 0, 0});
  auto* sprite = body->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite("x");
  sprite->SetSize({1, 2});
  // The sprite covers x from 2.5 to 3.5, but the box also takes in the object's own origin at 0,
  // which makes the width 3.5 and not 1.
  EXPECT_FLOAT_EQ(TransformExtensions::GetWidth(figure), 3.5f);
  EXPECT_FLOAT_EQ(TransformExtensions::GetHalfWidth(figure), 1.75f);
  EXPECT_FLOAT_EQ(TransformExtensions::GetHeight(figure), 2.0f);

  // A switched-off renderer on an active object still counts.
  sprite->SetEnabled(false);
  EXPECT_FLOAT_EQ(TransformExtensions::GetWidth(figure), 3.5f);
  EXPECT_FLOAT_EQ(TransformExtensions::GetHeight(figure), 2.0f);
}

TEST_F(TransformExtensionsTest, FindChildComponentAndActiveRecursively) {
  engine::Object* root = engine::Object::Create("root");
  engine::Object* a = engine::Object::Create("a", root);
  engine::Object* b = engine::Object::Create("b", a);
  auto* atB = b->AddComponent<Marker>();
  a->AddComponent<Marker>();
  // The name is a path: "a/b" goes down two levels, while a bare "b" below is looked for among
  // direct children only.
  EXPECT_EQ(TransformExtensions::FindChildComponent<Marker>(root, "a/b"), atB);
  EXPECT_NE(TransformExtensions::FindChildComponent<Marker>(root, "a"), nullptr);
  EXPECT_EQ(TransformExtensions::FindChildComponent<Marker>(root, "b"),
            nullptr);  // not a direct child
  EXPECT_EQ(TransformExtensions::FindChildComponent<Marker>(root, "missing"), nullptr);
  EXPECT_EQ(TransformExtensions::FindChildComponent<Marker>(root, ""), nullptr);

  TransformExtensions::ActiveRecursively(*root, false);
  // Each object's own flag is checked. Switching off the root alone would hide the children but
  // leave their flags on.
  for (engine::Object* o : {root, a, b}) EXPECT_FALSE(o->activeSelf()) << o->name();
  TransformExtensions::ActiveRecursively(*root, true);
  for (engine::Object* o : {root, a, b}) EXPECT_TRUE(o->activeSelf()) << o->name();
}

TEST_F(TransformExtensionsTest, BerpCurveStartsOvershootsAndSettles) {
  EXPECT_FLOAT_EQ(TransformExtensions::Berp(1.0f, 2.0f, 0.0f), 1);
  EXPECT_FLOAT_EQ(TransformExtensions::Berp(1.0f, 2.0f, 1.0f), 2);
  EXPECT_FLOAT_EQ(TransformExtensions::Berp(1.0f, 2.0f, 7.0f), 2);  // clamped
  // Sampling the curve in hundredths is enough to see it rise above its end value before it
  // settles there.
  float peak = 0;
  for (int i = 0; i <= 100; ++i)
    peak = std::max(peak, TransformExtensions::Berp(0.0f, 1.0f, i / 100.0f));
  EXPECT_GT(peak, 1.0f);
}

TEST_F(TransformExtensionsTest, ScaleAnimations) {
  engine::Object* now = engine::Object::Create("now");
  now->SetLocalScale({2, 2, 2});
  engine::Object* host = engine::Object::Create("host");
  host->AddComponent<Marker>()->StartCoroutine(
      TransformExtensions::AnimateBerpCR(now->ref(), {1, 1, 1}, {3, 3, 3}, 0));
  EXPECT_EQ(now->localScale(), engine::Vec3(3, 3, 3));  // duration 0: the end at once

  engine::Object* pong = engine::Object::Create("pong");
  pong->SetLocalScale({2, 2, 1});
  // The factor is 1.2 and the time is 0.5 s each way, so the whole movement lasts 1 s, or eight
  // frames of 1/8 s. The 22 steps below go well past that.
  TransformExtensions::Berp(pong, 1.2f, 0.5f);
  driver.Step(2);
  EXPECT_NE(pong->localScale(), engine::Vec3(2, 2, 1));
  driver.Step(20);
  EXPECT_EQ(pong->localScale(), engine::Vec3(2, 2, 1));
  // The animation runs on a temporary object of this name, which must be gone when it ends, or
  // each call would leave one behind.
  EXPECT_EQ(CountNamed(engine, "MonoExtensions"), 0);

  engine::Object* grow = engine::Object::Create("grow");
  grow->SetLocalScale({1, 1, 1});
  TransformExtensions::BerpIn(grow, 0.5f);
  EXPECT_EQ(grow->localScale().z, 1);  // z at its end at once
  // BerpIn grows from a tenth of the size up to the scale the object had when it was called.
  EXPECT_FLOAT_EQ(grow->localScale().x, 0.1f);
  driver.Step(6);
  EXPECT_EQ(grow->localScale(), engine::Vec3(1, 1, 1));

  engine::Object* doomed = engine::Object::Create("doomed");
  TransformExtensions::BerpIn(doomed, 1.0f, {2, 2, 2});
  driver.Step();
  // The object goes away after one frame of a 1 s animation, so the coroutine finds its target
  // missing while most of its time is still left.
  engine::Object::Destroy(doomed);
  log->Clear();
  driver.Step(12);
  int messages = 0;
  for (const auto& e : log->entries())
    messages += e.text == "Trying to execute a Berp anim on a destroyed transform";
  // Twelve frames follow but there is one message: the coroutine reports the missing target once
  // and then ends.
  EXPECT_EQ(messages, 1);
}

// Duration 0.5 s at 1/8 s frames: four frames out, four back. Started inside a frame (after one
// step), so each half's timer counts that frame's step from its first one. The way back starts
// in the frame the way out ends, where its first step puts z at its end at once.
TEST_F(TransformExtensionsTest, PingPongTurnsAfterItsDurationAndIsBackAfterTwice) {
  engine::Object* pong = engine::Object::Create("pong");
  pong->SetLocalScale({2, 2, 1});
  driver.Step();
  TransformExtensions::Berp(pong, 1.2f, 0.5f);
  // The z scale jumps to its end value, 1 * 1.2, while x and y follow the curve.
  EXPECT_EQ(pong->localScale(), engine::Vec3(2, 2, 1.2f));
  for (int frame = 1; frame <= 3; ++frame) {
    driver.Step();
    // After frame 1 the timer stands at 0.125 s of 0.5, which is 1/4 of the curve from 2 to 2 *
    // 1.2 = 2.4.
    const float x = TransformExtensions::Berp(2.0f, 2.4f, frame / 4.0f);
    EXPECT_EQ(pong->localScale(), engine::Vec3(x, x, 1.2f)) << "frame " << frame;
  }
  driver.Step();  // 0.5 s: the turn
  EXPECT_EQ(pong->localScale(), engine::Vec3(2 * 1.2f, 2 * 1.2f, 1));
  for (int frame = 5; frame <= 7; ++frame) {
    driver.Step();
    // The way back has its own timer from the turn at frame 4, so frame 5 is again 1/4 of the
    // curve, now from 2.4 down to 2.
    const float x = TransformExtensions::Berp(2 * 1.2f, 2.0f, (frame - 4) / 4.0f);
    EXPECT_EQ(pong->localScale(), engine::Vec3(x, x, 1)) << "frame " << frame;
  }
  driver.Step();  // 1 s: back
  EXPECT_EQ(pong->localScale(), engine::Vec3(2, 2, 1));
  // More frames show that the scale stays at rest and does not start another round.
  driver.Step(3);
  EXPECT_EQ(pong->localScale(), engine::Vec3(2, 2, 1));
  EXPECT_EQ(CountNamed(engine, "MonoExtensions"), 0) << "every host is gone";
}

TEST_F(TransformExtensionsTest, StampShrinksThenShakes) {
  engine::Object* stamp = engine::Object::Create("stamp");
  stamp->SetLocalScale({1, 1, 1});
  auto* shaker = stamp->AddComponent<Shaker>();
  engine::Object* host = engine::Object::Create("host");
  host->AddComponent<Marker>()->StartCoroutine(
      TransformExtensions::Stamp(stamp->ref(), 0.5f, 3, shaker));
  // The coroutine runs up to its first wait when it is started, so the enlarged scale, 1 * 3, is
  // there before any frame.
  EXPECT_EQ(stamp->localScale(), engine::Vec3(3, 3, 3));
  // Started outside a frame, the first step adds no time; frame 3 stands at 0.25 s of 0.5.
  driver.Step(3);
  // The shrinking is linear: halfway between 3 and 1 is 2.
  EXPECT_EQ(stamp->localScale(), engine::Vec3(2, 2, 2));
  EXPECT_EQ(stamp->localPosition().x, 0);
  // Two more frames bring the time to 0.5 s. The shake starts one frame later, so the position is
  // still unchanged in between.
  driver.Step(2);
  EXPECT_EQ(stamp->localScale(), engine::Vec3(1, 1, 1));
  driver.Step();
  EXPECT_NE(stamp->localPosition().x, 0) << "the shake started";
}

// The shake at fine steps: three swings of 0.8, 0.4 and 0.2, then both x back home.
TEST(ShakerTest, ThreeShrinkingSwingsThenHome) {
  engine::Engine engine;
  // At 55 radians per second a frame of 1/2000 s moves the phase by 0.0275, so some sample falls
  // very close to the top of each swing.
  engine::HeadlessDriver driver(engine, 1.0 / 2000);
  engine::Object* self = engine::Object::Create("self");
  self->SetLocalPosition({1, 2, 3});
  engine::Object* other = engine::Object::Create("other");
  other->SetLocalPosition({-4, 5, 6});
  auto* shaker = self->AddComponent<Shaker>();
  shaker->SetAdditionalTransform(other);
  shaker->Shake();

  std::vector<float> peaks;
  float peak = 0;
  float lastOffset = 0;
  int frames = 0;
  // The limit of 5000 frames, 2.5 s, ends the test with a failure if the shake does not stop.
  while (frames < 5000) {
    driver.Step();
    ++frames;
    // Offsets are measured from each object's starting x, 1 for this one and -4 for the other, and
    // both must swing by the same amount.
    const float offset = self->localPosition().x - 1;
    EXPECT_NEAR(other->localPosition().x + 4, offset, 1e-5);
    EXPECT_EQ(self->localPosition().y, 2);
    EXPECT_EQ(other->localPosition().z, 6);
    // A swing ends where the phase wraps: the offset jumps back to about zero from below it.
    if (lastOffset < 0 && offset >= 0) {
      peaks.push_back(peak);
      peak = 0;
    }
    // The peak is updated after the wrap test, so the first sample of a new swing counts towards
    // the new swing.
    peak = std::max(peak, std::fabs(offset));
    lastOffset = offset;
    // The final return to exactly 0 also closes the third swing above, so the third peak is
    // already stored when the loop ends.
    if (offset == 0 && peaks.size() == 3) break;
  }
  ASSERT_EQ(peaks.size(), 3u);
  EXPECT_NEAR(peaks[0], 0.8f, 0.01f);
  EXPECT_NEAR(peaks[1], 0.4f, 0.01f);
  EXPECT_NEAR(peaks[2], 0.2f, 0.01f);
  // About 2 pi / 55 s per swing, 0.343 s for all three.
  EXPECT_NEAR(frames / 2000.0, 3 * 6.2831855 / 55, 0.01);
  EXPECT_EQ(self->localPosition(), engine::Vec3(1, 2, 3));
  EXPECT_EQ(other->localPosition(), engine::Vec3(-4, 5, 6));
}

TEST(ShakerTest, NoSwingsOnlyRestoresX) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine, 1.0 / 60);
  engine::Object* self = engine::Object::Create("self");
  self->SetLocalPosition({1, 2, 3});
  auto* shaker = self->AddComponent<Shaker>();
  shaker->Configure(0, 0.8f, 0.5f, 55);
  self->SetLocalPosition({1, 7, 3});
  shaker->Shake();
  // The y value was changed after the component was added and stays at 7. With no swings there is
  // nothing to wait for, so the check needs no driver step.
  EXPECT_EQ(self->localPosition(), engine::Vec3(1, 7, 3));
}
