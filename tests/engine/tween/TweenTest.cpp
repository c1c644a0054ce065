/*
 * Drives tweens frame by frame and checks the values they write, the state their handles report
 * and the order of their callbacks. The fixture owns an engine and a driver with a fixed 1/60 s
 * step, so 30 steps are half a second and expected values can be worked out by hand. A test
 * usually makes a Box tween, chains settings on the handle, steps the driver and then reads the
 * box and a CallLog. Box and CallLog hand out lambdas that capture their own address, so they must
 * stay in place while a tween can still call them.
 */
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "tests/engine/tween/TweenTestSupport.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::UpdateType;

TEST_F(TweenWorld, LinearTweenIsHalfWayAfterHalfItsDuration) {
  Box box;
  auto t = box.To(1, 1);
  t->SetEase(Ease::Linear);
  driver.Step(30);
  // A value in the middle is compared with a tolerance because it comes from summed float steps.
  // The end value below is compared exactly: the last pass must land on the end itself.
  EXPECT_NEAR(0.5f, box.value, 1e-5f);
  EXPECT_TRUE(t->IsActive());
  EXPECT_TRUE(t->IsPlaying());
  driver.Step(30);
  EXPECT_EQ(1.0f, box.value);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FALSE(t->IsActive()) << "the handle outlives the finished tween and says so";
  EXPECT_EQ(0u, manager().activeCount());
}

TEST_F(TweenWorld, DefaultEaseIsOutQuad) {
  Box box;
  auto t = box.To(1, 1);
  EXPECT_EQ(Ease::OutQuad, t->ease());
  // Out-quad at half time is 1 - (1 - 0.5)² = 0.75, where a linear tween would show 0.5.
  driver.Step(30);
  EXPECT_NEAR(0.75f, box.value, 1e-4f);
}

TEST_F(TweenWorld, UpdateModes) {
  Box game, unscaled, manual;
  game.To(1, 1)->SetEase(Ease::Linear);
  unscaled.To(1, 1)->SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
  // Set to Manual before the first step, so none of the driver's frames reach it.
  manual.To(1, 1)->SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);

  driver.Step(15);
  EXPECT_NEAR(0.25f, game.value, 1e-5f);
  EXPECT_NEAR(0.25f, unscaled.value, 1e-5f);
  EXPECT_EQ(0.0f, manual.value) << "a manual tween moves only when its owner says";

  engine::Time::SetTimeScale(0);
  driver.Step(15);
  EXPECT_NEAR(0.25f, game.value, 1e-5f) << "game time stands still at time scale 0";
  EXPECT_NEAR(0.5f, unscaled.value, 1e-5f);
  EXPECT_EQ(0.0f, manual.value);

  // The two meet again here. Game time adds 15/60 * 2 = 0.5 s to 0.25, unscaled time adds 0.25 s
  // to 0.5, and both reach 0.75.
  engine::Time::SetTimeScale(2);
  driver.Step(15);
  EXPECT_NEAR(0.75f, game.value, 1e-5f) << "twice as fast at time scale 2";
  EXPECT_NEAR(0.75f, unscaled.value, 1e-5f);

  Tweens::ManualUpdate(0.1f);
  EXPECT_NEAR(0.1f, manual.value, 1e-5f);
  EXPECT_NEAR(0.75f, game.value, 1e-5f) << "ManualUpdate leaves the other tweens alone";
  // 5 s is far more than the 0.9 s left, so this also checks that an overshoot ends on the end
  // value and not beyond it.
  Tweens::ManualUpdate(5);
  EXPECT_EQ(1.0f, manual.value);
}

TEST_F(TweenWorld, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  Box box;
  CallLog log;
  auto t = box.To(1, 0.5f);
  t->SetEase(Ease::Linear).SetDelay(0.25f).OnStart(log.Add("start"));
  driver.Step(14);  // 0.2333 s
  EXPECT_EQ(0.0f, box.value);
  EXPECT_TRUE(log.calls.empty());
  // Had the start been read when the tween was created, it would be 0 and the value 15 frames
  // after the start would be 0.5 instead of 0.75.
  box.value = 0.5f;  // changed during the delay: the tween starts from here
  driver.Step(1);    // 0.25 s: starts
  EXPECT_EQ("start", log.Joined());
  EXPECT_NEAR(0.5f, box.value, 1e-4f);
  driver.Step(15);  // 0.25 s after the start
  EXPECT_NEAR(0.75f, box.value, 1e-4f);
  driver.Step(15);
  EXPECT_EQ(1.0f, box.value);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FLOAT_EQ(0.25f, t->delay());
}

TEST_F(TweenWorld, RelativeEndCountsFromTheStart) {
  Box box;
  box.value = 2;
  auto t = box.To(3, 1);
  // Relative turns the 3 into a distance: the end is 2 + 3 = 5, and half way is 2 + 1.5 = 3.5.
  t->SetRelative().SetEase(Ease::Linear);
  driver.Step(30);
  EXPECT_NEAR(3.5f, box.value, 1e-4f);
  driver.Step(30);
  EXPECT_EQ(5.0f, box.value);
}

// Runs each loop type through a table of frame and value pairs. A cycle lasts 30 frames, so frame
// 40 of a yoyo is 10 frames into the way back, 1 - 10/30 = 2/3, and frame 75 of an incremental
// tween is two whole cycles plus a half, 2.5.
TEST_F(TweenWorld, Loops) {
  struct Sample {
    // Samples of a case must be in ascending order, since the loop steps by the difference to the
    // previous one.
    int frame;  // frames since the start (0.5 s cycles at 60 fps: 30 frames)
    float expected;
  };
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    std::vector<Sample> samples;
    // False for the endless cases, which must still be active after their last sample.
    bool completes;
  };
  const Case cases[] = {
      {"restart",
       LoopType::Restart,
       3,
       {{15, 0.5f}, {45, 0.5f}, {75, 0.5f}, {89, 29.0f / 30}, {90, 1}},
       true},
      {"yoyo", LoopType::Yoyo, 2, {{15, 0.5f}, {30, 1}, {40, 2.0f / 3}, {45, 0.5f}, {60, 0}}, true},
      {"yoyo three", LoopType::Yoyo, 3, {{45, 0.5f}, {60, 0}, {75, 0.5f}, {90, 1}}, true},
      {"incremental",
       LoopType::Incremental,
       3,
       {{15, 0.5f}, {45, 1.5f}, {75, 2.5f}, {90, 3}},
       true},
      {"endless", LoopType::Restart, -1, {{15, 0.5f}, {45, 0.5f}, {6015, 0.5f}}, false},
      {"endless incremental", LoopType::Incremental, -1, {{300, 10}, {315, 10.5f}}, false},
  };
  for (const Case& c : cases) {
    Box box;
    CallLog log;
    auto t = box.To(1, 0.5f);
    t->SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete(log.Add("step"))
        .OnComplete(log.Add("done"));
    int frame = 0;
    for (const Sample& s : c.samples) {
      // Steps only the frames still missing, for example 45 - 15 = 30 for the second restart
      // sample.
      driver.Step(s.frame - frame);
      frame = s.frame;
      EXPECT_NEAR(s.expected, box.value, 1e-4f) << c.name << " at frame " << s.frame;
    }
    EXPECT_EQ(c.completes, t->IsComplete()) << c.name;
    if (c.completes) {
      // Every entry but the last must be a "step", one per loop. The last cycle reports its own
      // step before "done", so three loops log "step step step done".
      EXPECT_EQ(std::vector<std::string>(static_cast<size_t>(c.loops), "step"),
                std::vector<std::string>(log.calls.begin(), log.calls.end() - 1))
          << c.name << ": " << log.Joined();
      EXPECT_EQ("done", log.calls.back()) << c.name;
      EXPECT_EQ(c.loops, t->CompletedLoops()) << c.name;
    } else {
      EXPECT_TRUE(t->IsActive()) << c.name;
      // An endless tween has no total length and reports -1 for it.
      EXPECT_EQ(-1.0f, t->Duration());
      // Box and log die with this iteration. An endless tween left running would write through
      // their addresses in the next case's steps.
      t->Kill();
    }
  }
}

TEST_F(TweenWorld, CallbacksRunInOrderOnce) {
  Box box;
  CallLog log;
  int updates = 0;
  auto t = box.To(1, 0.1f);
  log.Hook(*t, "t");
  t->OnUpdate([&] { ++updates; });
  // Four frames more than the tween needs, so a callback that ran again after the end would show
  // up in the log or the count.
  driver.Step(10);
  EXPECT_EQ("t.start t.complete t.kill", log.Joined());
  EXPECT_EQ(6, updates) << "0.1 s at 60 fps";
}

TEST_F(TweenWorld, CompleteRunsTheRemainingCallbacksOnce) {
  Box box;
  CallLog log;
  auto t = box.To(1, 1);
  log.Hook(*t, "t");
  t->SetLoops(2).OnStepComplete(log.Add("t.step"));
  driver.Step(3);
  EXPECT_EQ("t.start", log.Joined());
  // Only 3 of 120 frames have passed, so both loops are still open and each gives its step
  // callback before the completion.
  t->Complete();
  EXPECT_EQ("t.start t.step t.step t.complete t.kill", log.Joined());
  EXPECT_EQ(1.0f, box.value);
  EXPECT_FALSE(t->IsActive());
  EXPECT_TRUE(t->IsComplete());
  t->Complete();
  t->Kill();
  driver.Step(5);
  EXPECT_EQ("t.start t.step t.step t.complete t.kill", log.Joined()) << "nothing runs twice";

  // Completing before the start (in the delay) starts it first.
  Box other;
  CallLog log2;
  auto u = other.To(4, 1);
  log2.Hook(*u, "u");
  u->SetDelay(1);
  // No frame has run yet and the delay is still ahead, but the start callback must come before the
  // completion all the same.
  u->Complete();
  EXPECT_EQ("u.start u.complete u.kill", log2.Joined());
  EXPECT_EQ(4.0f, other.value);
}

TEST_F(TweenWorld, KillStopsWhereItIsAndRunsOnlyOnKill) {
  Box box;
  CallLog log;
  auto t = box.To(1, 1);
  log.Hook(*t, "t");
  t->SetEase(Ease::Linear);
  driver.Step(30);
  t->Kill();
  EXPECT_EQ("t.start t.kill", log.Joined());
  EXPECT_FALSE(t->IsActive());
  // A killed tween and a finished one are both inactive; only IsComplete tells them apart.
  EXPECT_FALSE(t->IsComplete());
  driver.Step(60);
  EXPECT_NEAR(0.5f, box.value, 1e-4f) << "a killed tween leaves the value where it was";
  EXPECT_EQ("t.start t.kill", log.Joined());

  // Kill(true) completes.
  Box b2;
  auto u = b2.To(2, 1);
  // No step came before this, so the value goes from 0 to the end inside the call.
  u->Kill(true);
  EXPECT_EQ(2.0f, b2.value);
  EXPECT_TRUE(u->IsComplete());
}

TEST_F(TweenWorld, PauseAndPlay) {
  Box box;
  auto t = box.To(1, 1);
  t->SetEase(Ease::Linear);
  driver.Step(15);
  t->Pause();
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_TRUE(t->IsActive());
  // Paused frames do not count: 15 frames before and 15 after the pause give 0.5, as if these 30
  // had not run.
  driver.Step(30);
  EXPECT_NEAR(0.25f, box.value, 1e-5f);
  t->Play();
  driver.Step(15);
  EXPECT_NEAR(0.5f, box.value, 1e-5f);
}

TEST_F(TweenWorld, DestroyedTargetDropsTheTweenSilently) {
  engine::Object* o = engine::Object::Create("mover");
  auto* tinted = o->AddComponent<Tinted>();
  CallLog log;
  auto move = Tweens::MoveX(*o, 10, 1);
  log.Hook(*move, "move");
  auto tint = Tweens::Tint(*tinted, engine::Color::black(), 1);
  log.Hook(*tint, "tint");
  // A getter/setter tween tied to the object by hand.
  float free = 0;
  auto custom = Tweens::To<float>([&] { return free; }, [&](float v) { free = v; }, 1, 1);
  // The lambdas alone do not tell the manager which object they belong to. This link is what makes
  // the tween end when the object is destroyed.
  custom->SetTarget(*o);
  log.Hook(*custom, "custom");
  driver.Step(2);
  const float freeAtDeath = free;
  // Forgets the start callbacks of the two frames above, so anything logged from here on was
  // caused by the destruction.
  log.calls.clear();

  engine::Object::DestroyImmediate(o);
  driver.Step(2);
  EXPECT_FALSE(move->IsActive());
  EXPECT_FALSE(tint->IsActive());
  EXPECT_FALSE(custom->IsActive());
  EXPECT_FALSE(move->IsComplete());
  EXPECT_TRUE(log.calls.empty()) << "no callback, not even OnKill: " << log.Joined();
  EXPECT_EQ(0u, manager().activeCount());
  EXPECT_EQ(freeAtDeath, free) << "the setter stops with the target";
  // Completing a dropped tween does nothing.
  move->Complete();
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(TweenWorld, KillAllByTargetAndEverything) {
  engine::Object* a = engine::Object::Create("a");
  engine::Object* b = engine::Object::Create("b");
  auto a1 = Tweens::MoveX(*a, 1, 1);
  auto a2 = Tweens::Scale(*a, 2, 1);
  auto b1 = Tweens::MoveX(*b, 1, 1);
  Box box;
  auto free = box.To(1, 1);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // Returns how many tweens it ended: the move and the scale of a, but not the one on b. A second
  // call finds none and returns 0.
  EXPECT_EQ(2, Tweens::Kill(a));
  EXPECT_FALSE(a1->IsActive());
  EXPECT_FALSE(a2->IsActive());
  EXPECT_TRUE(b1->IsActive());
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_EQ(0, Tweens::Kill(a));

  EXPECT_EQ(1, Tweens::Complete(b));
  EXPECT_EQ(1.0f, b->position().x);

  // Only the box tween is left, since those of a were killed and that of b completed. It never had
  // a frame, which is why the box still reads 0 below.
  EXPECT_EQ(1, Tweens::KillAll());
  EXPECT_FALSE(free->IsActive());
  driver.Step(60);
  EXPECT_EQ(0.0f, box.value);
  EXPECT_EQ(0u, manager().activeCount());
}

TEST_F(TweenWorld, KillAllWithCompleteRunsEachTweensCallbacks) {
  CallLog log;
  Box a, b;
  log.Hook(*a.To(1, 1), "a");
  log.Hook(*b.To(1, 1), "b");
  // Neither tween has started, so each one runs start, complete and kill. The first is dealt with
  // fully before the second, in the order of creation.
  EXPECT_EQ(2, Tweens::KillAll(true));
  EXPECT_EQ("a.start a.complete a.kill b.start b.complete b.kill", log.Joined());
  EXPECT_EQ(1.0f, a.value);
  EXPECT_EQ(1.0f, b.value);
}

TEST_F(TweenWorld, CallbackKillingAnotherTweenAndItself) {
  Box a, b, c;
  CallLog log;
  auto ta = a.To(1, 0.5f);
  auto tb = b.To(1, 1);
  auto tc = c.To(1, 1);
  log.Hook(*tb, "b");
  log.Hook(*tc, "c");
  // Captures the handles by reference, so the tween does not own itself through its callback. With
  // out-quad the value passes 0.5 at frame 9 of 30, where 1 - 0.7² = 0.51.
  ta->OnUpdate([&] {
    if (a.value < 0.5f) return;
    tb->Kill();
    ta->Kill();
  });
  ta->OnKill(log.Add("a.kill"));
  // b's update was queued in the same pass before it was killed: it must not run.
  tb->OnUpdate(log.Add("b.update"));
  while (ta->IsActive()) {
    // Keeps only the calls of the latest frame. After the loop the log shows the frame of the kill
    // alone, and a "b.update" in it would mean the dead tween was still run.
    log.calls.clear();
    driver.Step(1);
  }
  EXPECT_EQ("b.kill a.kill", log.Joined());
  const float bAtKill = b.value;
  driver.Step(60);
  EXPECT_EQ(bAtKill, b.value);
  EXPECT_EQ(1.0f, c.value) << "an unrelated tween goes on";
  EXPECT_TRUE(tc->IsComplete());
}

TEST_F(TweenWorld, CallbacksMayStartTweensThatMoveFromTheNextPass) {
  Box a, b;
  engine::TweenPtr second;
  auto first = a.To(1, 0.1f);
  first->OnComplete([&] {
    second = b.To(1, 1);
    second->SetEase(Ease::Linear);
  });
  // 0.1 s is 6 frames, so the first tween completes in the last of these and its callback creates
  // the second in the middle of that pass.
  driver.Step(6);
  ASSERT_TRUE(second);
  EXPECT_EQ(0.0f, b.value) << "created inside the pass: it waits for the next one";
  // Six frames are 0.1 s of a 1 s linear tween. Had the creating pass counted as well, the value
  // would be about 0.117.
  driver.Step(6);
  EXPECT_NEAR(0.1f, b.value, 1e-4f);
}

TEST_F(TweenWorld, CompleteFromInsideItsOwnUpdate) {
  Box box;
  CallLog log;
  auto t = box.To(1, 1);
  log.Hook(*t, "t");
  // Complete runs one more update for the final value, which enters this callback again. The inner
  // call to Complete must then do nothing, or the two would call each other without end.
  t->OnUpdate([&] {
    log.calls.push_back("t.update");
    t->Complete();
  });
  driver.Step(3);
  EXPECT_EQ("t.start t.update t.update t.complete t.kill", log.Joined())
      << "the completion's own update, then no stale ones";
  EXPECT_EQ(1.0f, box.value);
}

TEST_F(TweenWorld, DroppedTweenLetsGoOfItsCallbacks) {
  Box box;
  engine::TweenPtr kept = box.To(1, 1);
  // The tween holds the callback and the callback holds the tween, so the count could not fall to
  // one unless the callback is dropped when the tween ends.
  kept->OnComplete([k = kept] {});  // a capture of its own handle
  EXPECT_TRUE(kept->IsActive());
  driver.Step(1);
  kept->Kill();
  driver.Step(1);
  EXPECT_EQ(1, kept.use_count()) << "the manager released the callback that held the handle";
}

TEST_F(TweenWorld, IntTweensRoundAndStep) {
  int value = 0;
  auto t = Tweens::To<int>([&] { return value; }, [&](int v) { value = v; }, 100, 1);
  t->SetEase(Ease::Linear);
  driver.Step(30);
  EXPECT_EQ(50, value);
  driver.Step(30);
  EXPECT_EQ(100, value);

  std::vector<int> steps;
  Tweens::Int(0, 3, 1, [&](int v) { steps.push_back(v); })->SetEase(Ease::Linear);
  driver.Step(60);
  // 60 frames give only four calls, because a frame whose rounded value equals the last one
  // reported is skipped.
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), steps) << "one call per new whole number";

  std::vector<float> floats;
  Tweens::Float(2, 4, 0.05f, [&](float v) { floats.push_back(v); })->SetEase(Ease::Linear);
  driver.Step(3);
  ASSERT_EQ(3u, floats.size());
  // 0.05 s is 3 frames, each a third of the way from 2 to 4: 2.667, 3.333 and 4.
  EXPECT_NEAR(2.0f + 2.0f / 3, floats[0], 1e-4f);
  EXPECT_EQ(4.0f, floats[2]);
}

TEST_F(TweenWorld, AnEndlessIncrementalIntStopsAtTheEndOfInt) {
  int value = 0;
  Tweens::Int(0, 1'000'000'000, 0.1f, [&](int v) { value = v; })
      ->SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // The limit of about 2.147e9 is passed within the third cycle. From there the value has to stay
  // at the limit and not wrap round to a negative number.
  driver.Step(60);  // ten cycles: 1e10 would not fit
  EXPECT_EQ(std::numeric_limits<int>::max(), value);
}

TEST_F(TweenWorld, ShakesOfAHugeOrEndlessDurationStayBounded) {
  // Elapsed time over duration is next to 0 for the first and exactly 0 for the second, so the
  // shake stays at its very beginning.
  for (float duration : {1e30f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(duration);
    engine::Object* o = engine::Object::Create("o");
    o->SetLocalPosition({1, 2, 3});
    Tweens::ShakePosition(*o, duration, {1, 1, 0}, 10, 90, false);
    driver.Step(2);
    const engine::Vec3 p = o->localPosition();
    EXPECT_LE(engine::Vec3::Distance(p, {1, 2, 3}), 1.0f + 1e-4f) << p.x << ", " << p.y;
    // Destroying the object also drops its tween, which would otherwise go on into the next round.
    engine::Object::DestroyImmediate(o);
  }
}

TEST_F(TweenWorld, VectorAndColorValues) {
  engine::Vec2 v2;
  engine::Vec3 v3;
  engine::Color c = engine::Color::black();
  for (auto& t :
       {Tweens::To<engine::Vec2>([&] { return v2; }, [&](engine::Vec2 v) { v2 = v; }, {2, 4}, 1),
        Tweens::To<engine::Vec3>([&] { return v3; }, [&](engine::Vec3 v) { v3 = v; }, {2, 4, 6}, 1),
        Tweens::To<engine::Color>([&] { return c; }, [&](engine::Color v) { c = v; },
                                  engine::Color(1, 0.5f, 0, 0), 1)})
    t->SetEase(Ease::Linear);
  // Each component moves on its own, alpha included: from opaque black, green goes to 0.25 on its
  // way to 0.5 while alpha falls from 1 to 0.5.
  driver.Step(30);
  EXPECT_NEAR(1, v2.x, 1e-5f);
  EXPECT_NEAR(2, v2.y, 1e-5f);
  EXPECT_NEAR(3, v3.z, 1e-5f);
  EXPECT_NEAR(0.5f, c.r, 1e-5f);
  EXPECT_NEAR(0.25f, c.g, 1e-5f);
  EXPECT_NEAR(0.5f, c.a, 1e-5f);
  driver.Step(30);
  EXPECT_EQ((engine::Vec2{2, 4}), v2);
  EXPECT_EQ((engine::Vec3{2, 4, 6}), v3);
  EXPECT_EQ(engine::Color(1, 0.5f, 0, 0), c);
}

TEST_F(TweenWorld, ZeroDurationEndsOnTheFirstPass) {
  Box box;
  CallLog log;
  auto t = box.To(3, 0);
  log.Hook(*t, "t");
  // Creating the tween does not finish it; the first pass runs the whole life, with start, end
  // value and kill in one frame.
  driver.Step(1);
  EXPECT_EQ(3.0f, box.value);
  EXPECT_EQ("t.start t.complete t.kill", log.Joined());
}

namespace {
// Waits for two tweens one after the other, once through the tween's own method and once through
// the free function, and notes the frame in which each wait ended. Run takes the handles by value,
// so the coroutine keeps its own copies across the suspensions.
class Waiter final : public engine::Component {
 public:
  std::vector<std::string> log;
  engine::Routine Run(engine::TweenPtr a, engine::TweenPtr b) {
    co_await a->WaitForCompletion();
    log.push_back("a done at " + std::to_string(engine::Time::frameCount()));
    co_await engine::WaitForTween(b);
    log.push_back("b ended at " + std::to_string(engine::Time::frameCount()));
  }
};
}  // namespace

TEST_F(TweenWorld, RoutineAwaitsATweensEnd) {
  Box a, b;
  auto ta = a.To(1, 0.1f);  // completes in frame 6
  auto tb = b.To(1, 10);
  auto* w = engine::Object::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Run(ta, tb));
  driver.Step(10);
  ASSERT_EQ(1u, w->log.size());
  // The tween ends in frame 6, but routines have had their turn in that frame by then, so the wait
  // ends one frame later.
  EXPECT_EQ("a done at 7", w->log[0])
      << "the first routine pass after the tween pass that completed it";
  tb->Kill();  // a kill ends the wait too
  driver.Step(1);
  ASSERT_EQ(2u, w->log.size());
  EXPECT_EQ("b ended at 11", w->log[1]);
}

TEST_F(TweenWorld, ManualPassFromInsideACallbackIsSafe) {
  Box a, m, late;
  CallLog log;
  auto ta = a.To(1, 1);
  auto tm = m.To(1, 0.5f);
  tm->SetUpdate(UpdateType::Manual).OnComplete([&] {
    log.calls.push_back("m.complete");
    ta->Kill();
    late.To(1, 0.1f)->OnComplete(log.Add("late.complete"));
  });
  ta->OnKill(log.Add("a.kill"));
  ta->OnUpdate([&] {
    // First true in frame 4, where 1 - (56/60)² is about 0.13. The inner pass of 1 s finishes the
    // 0.5 s manual tween, whose callback kills the tween now being updated and adds a new one.
    if (a.value > 0.1f) Tweens::ManualUpdate(1);  // a pass inside a pass
  });
  driver.Step(30);
  EXPECT_EQ("m.complete a.kill late.complete", log.Joined());
  EXPECT_EQ(1.0f, m.value);
  EXPECT_EQ(1.0f, late.value);
  EXPECT_LT(a.value, 0.5f);
  EXPECT_EQ(0u, manager().activeCount());
}

TEST_F(TweenWorld, HugeStepOverATinyEndlessCycleStaysCheap) {
  Box box;
  int steps = 0;
  auto t = box.To(1, 0.001f);
  t->SetEase(Ease::Linear).SetLoops(-1).SetUpdate(UpdateType::Manual).OnStepComplete([&] {
    ++steps;
  });
  // 1e6 s over 0.001 s cycles is a billion cycle ends in one call. Running a callback for each
  // would take far too long, hence the upper bound on steps.
  Tweens::ManualUpdate(1e6f);
  EXPECT_TRUE(t->IsActive());
  EXPECT_LE(steps, 1000) << "older cycle ends are skipped";
  EXPECT_GT(steps, 0);
}

TEST_F(TweenWorld, CapacityHoldsThatManyTweensAndSequencesWithoutGrowing) {
  manager().SetCapacity(750, 300);
  EXPECT_EQ(750u, manager().tweenCapacity());
  EXPECT_EQ(300u, manager().sequenceCapacity());
  const size_t room = manager().reserved();
  EXPECT_GE(room, 1050u);
  // 750 tweens, 300 of them the parts of 300 sequences.
  std::vector<Box> boxes(750);
  for (size_t i = 0; i < 450; ++i) boxes[i].To(1, 1);
  for (size_t i = 450; i < boxes.size(); ++i) {
    auto s = engine::Sequence::Create();
    s->Append(boxes[i].To(1, 1));
  }
  driver.Step();
  // A tween appended to a sequence is no longer counted by itself: 450 + 300 sequences make 750,
  // not 1050.
  EXPECT_EQ(750u, manager().activeCount()) << "450 tweens and 300 sequences";
  EXPECT_GT(boxes[0].value, 0);
  EXPECT_GT(boxes[749].value, 0);
  EXPECT_EQ(room, manager().reserved()) << "a full frame did not grow the lists";
  manager().SetCapacity(10, 10);
  EXPECT_EQ(room, manager().reserved()) << "a smaller capacity keeps what is held";
  EXPECT_EQ(10u, manager().tweenCapacity());
}
