/*
 * Tests sequences, which place tweens, intervals and callbacks on one timeline and drive them as a
 * single tween. The tests build a timeline, step a simulated clock and compare both the tweened
 * values and a log of callbacks, since the order of calls matters as much as the timing. Unless a
 * test sets another delta, a step is 1/60 s, so 6 steps make 0.1 s. Once added, a part follows its
 * sequence and no longer its own controls, and a sequence takes no new parts after it has started.
 */
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenTestSupport.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tweens;

namespace {
// A (0.2 s), then B joined with C (0.3 s each): 0.5 s in all.
struct ThreeParts {
  // The boxes come before the tweens made from them, because members are initialised in
  // declaration order.
  Box a, b, c;
  CallLog log;
  engine::SequencePtr seq = Sequence::Create();
  engine::TweenPtr ta = a.To(1, 0.2f), tb = b.To(1, 0.3f), tc = c.To(1, 0.3f);
  ThreeParts() {
    // Linear easing makes the expected values plain fractions of the elapsed time.
    for (auto* t : {ta.get(), tb.get(), tc.get()}) t->SetEase(Ease::Linear);
    log.Hook(*ta, "A");
    log.Hook(*tb, "B");
    log.Hook(*tc, "C");
    log.Hook(*seq, "S");
    // Append puts B at the current end, 0.2 s; Join gives C the same start as B, so C adds nothing
    // to the length.
    seq->Append(ta).Append(tb).Join(tc);
  }
};
}  // namespace

TEST_F(TweenWorld, SequenceAppendJoinTimingAndCallbackOrder) {
  ThreeParts p;
  EXPECT_NEAR(0.5f, p.seq->Duration(), 1e-6f);
  driver.Step(6);  // 0.1 s
  EXPECT_NEAR(0.5f, p.a.value, 1e-4f);
  EXPECT_EQ(0.0f, p.b.value);
  driver.Step(12);  // 0.3 s
  EXPECT_EQ(1.0f, p.a.value);
  // B started at 0.2 s and has run 0.1 s of its 0.3 s.
  EXPECT_NEAR(1.0f / 3, p.b.value, 1e-4f);
  EXPECT_NEAR(1.0f / 3, p.c.value, 1e-4f);
  driver.Step(11);  // 0.4833 s
  EXPECT_TRUE(p.seq->IsActive());
  driver.Step(1);  // 0.5 s
  EXPECT_FALSE(p.seq->IsActive());
  EXPECT_TRUE(p.seq->IsComplete());
  EXPECT_EQ(1.0f, p.b.value);
  EXPECT_EQ(1.0f, p.c.value);
  // B and C end on the same frame, and their callbacks come in the order they were added, before
  // those of the sequence.
  EXPECT_EQ("S.start A.start A.complete B.start C.start B.complete C.complete S.complete S.kill",
            p.log.Joined());
  EXPECT_EQ(0u, manager().activeCount()) << "parts leave the manager's own list";
}

TEST_F(TweenWorld, SequenceCompleteRunsTheRemainingCallbacksOnce) {
  ThreeParts p;
  driver.Step(6);
  // Called at 0.1 s, with A half done and B and C not started: their start callbacks must still
  // come before their complete ones.
  p.seq->Complete();
  EXPECT_EQ("S.start A.start A.complete B.start C.start B.complete C.complete S.complete S.kill",
            p.log.Joined());
  EXPECT_EQ(1.0f, p.b.value);
  EXPECT_EQ(1.0f, p.c.value);
  // A further second of steps would show a callback that runs twice.
  driver.Step(60);
  EXPECT_EQ("S.start A.start A.complete B.start C.start B.complete C.complete S.complete S.kill",
            p.log.Joined());
}

TEST_F(TweenWorld, SequenceKillRunsNoCallbacksButOnKill) {
  ThreeParts p;
  driver.Step(6);
  // Drops the start calls, so the log holds only what Kill and the later steps cause.
  p.log.calls.clear();
  p.seq->Kill();
  driver.Step(60);
  EXPECT_EQ("S.kill", p.log.Joined());
  // Kill leaves the values where they were: A stays at its half way point.
  EXPECT_NEAR(0.5f, p.a.value, 1e-4f);
  EXPECT_EQ(0.0f, p.b.value);
  EXPECT_FALSE(p.tb->IsActive()) << "a part follows its sequence";
}

TEST_F(TweenWorld, PartsIgnoreTheirOwnControls) {
  ThreeParts p;
  // None of these three calls may have an effect. If one did, B would jump to its end or C would
  // stay at 0 instead of finishing with the sequence.
  p.ta->Kill();
  p.tb->Complete();
  p.tc->Pause();
  EXPECT_TRUE(p.tb->IsNested());
  EXPECT_TRUE(p.tb->IsActive());
  driver.Step(30);
  EXPECT_TRUE(p.seq->IsComplete());
  EXPECT_EQ(1.0f, p.c.value);
}

TEST_F(TweenWorld, SequenceIntervalsInsertAndCallbacks) {
  Box a, b;
  CallLog log;
  auto s = Sequence::Create();
  auto ta = a.To(1, 0.2f);
  auto tb = b.To(1, 0.1f);
  ta->SetEase(Ease::Linear);
  tb->SetEase(Ease::Linear).SetDelay(0.05f);
  // The appended items fill 0 to 0.2 s, then a gap to 0.3 s, then a callback at that end. The
  // inserted ones take absolute times and end by 0.2 s, so the length stays 0.3 s.
  s->AppendCallback(log.Add("at0"))
      .Append(ta)
      .AppendInterval(0.1f)
      .AppendCallback(log.Add("at0.3"))
      .InsertCallback(0.1f, log.Add("at0.1"))
      .Insert(0.05f, tb);  // delay 0.05: moves from 0.1 to 0.2
  s->OnComplete(log.Add("done"));
  EXPECT_NEAR(0.3f, s->Duration(), 1e-6f);
  // A callback at time 0 runs on the first step, not while the sequence is being built.
  driver.Step(1);
  EXPECT_EQ("at0", log.Joined());
  driver.Step(8);  // 0.15 s
  EXPECT_EQ("at0 at0.1", log.Joined());
  EXPECT_NEAR(0.5f, b.value, 1e-4f);
  driver.Step(3);  // 0.2 s
  EXPECT_EQ(1.0f, a.value);
  EXPECT_EQ(1.0f, b.value);
  // 17 steps make 0.283 s, just short of the callback at 0.3 s.
  driver.Step(5);
  EXPECT_EQ("at0 at0.1", log.Joined());
  driver.Step(1);  // 0.3 s
  EXPECT_EQ("at0 at0.1 at0.3 done", log.Joined());
}

TEST_F(TweenWorld, ALongStepCallsBackInTimelineOrder) {
  Box a, b;
  CallLog log;
  auto s = Sequence::Create();
  auto ta = a.To(1, 0.3f);
  auto tb = b.To(1, 0.1f);
  log.Hook(*ta, "A");
  log.Hook(*tb, "B");
  s->Insert(0, ta).Insert(0.1f, tb).InsertCallback(0.05f, log.Add("cb"));
  // One step now covers several events, which must run by their time and not in the order they
  // were added: the callback at 0.05 s was added last but comes before B at 0.1 s.
  driver.SetDelta(0.25);
  driver.Step(1);
  EXPECT_EQ("A.start cb B.start B.complete", log.Joined()) << "B ends at 0.2 s, before A at 0.3 s";
  driver.Step(1);
  EXPECT_EQ("A.start cb B.start B.complete A.complete", log.Joined());
}

TEST_F(TweenWorld, SequenceLoopsReplayTheParts) {
  Box a, b;
  CallLog log;
  auto s = Sequence::Create();
  auto ta = a.To(1, 0.1f);
  auto tb = b.To(1, 0.1f);
  ta->SetEase(Ease::Linear);
  tb->SetEase(Ease::Linear);
  ta->OnComplete(log.Add("A"));
  s->Append(ta).Append(tb).AppendCallback(log.Add("cb"));
  s->SetLoops(2, LoopType::Restart).OnStepComplete(log.Add("step"));
  driver.Step(11);
  // 11 steps are 0.1833 s, so B has run 0.0833 s of its 0.1 s.
  EXPECT_NEAR(5.0f / 6, b.value, 1e-4f);
  driver.Step(1);  // the first cycle ends at 0.2 s
  EXPECT_EQ("A cb step", log.Joined());
  driver.Step(3);  // 0.05 s into the second cycle: back at the start and moving again
  EXPECT_NEAR(0.5f, a.value, 1e-4f);
  // Restarting puts B back at 0 even though its turn in the second cycle has not come.
  EXPECT_EQ(0.0f, b.value);
  driver.Step(9);
  EXPECT_TRUE(s->IsComplete());
  EXPECT_EQ("A cb step A cb step", log.Joined());

  // Yoyo: the second cycle plays the parts backwards.
  Box c;
  auto y = Sequence::Create();
  auto tc = c.To(1, 0.2f);
  tc->SetEase(Ease::Linear);
  y->Append(tc).SetLoops(2, LoopType::Yoyo);
  driver.Step(18);  // 0.3 s: half way back
  EXPECT_NEAR(0.5f, c.value, 1e-4f);
  driver.Step(6);
  // An even number of Yoyo cycles ends at the start value.
  EXPECT_EQ(0.0f, c.value);
  EXPECT_TRUE(y->IsComplete());
}

TEST_F(TweenWorld, NestedSequences) {
  Box a, b;
  auto inner = Sequence::Create();
  auto ta = a.To(1, 0.1f);
  ta->SetEase(Ease::Linear);
  inner->Append(ta);
  auto outer = Sequence::Create();
  auto tb = b.To(1, 0.1f);
  tb->SetEase(Ease::Linear);
  // The inner sequence runs from 0.1 to 0.2 s and B from 0.2 to 0.3 s, so 9 steps (0.15 s) find A
  // half way and 15 steps (0.25 s) find B half way.
  outer->AppendInterval(0.1f).Append(inner).Append(tb);
  EXPECT_NEAR(0.3f, outer->Duration(), 1e-6f);
  driver.Step(9);
  EXPECT_NEAR(0.5f, a.value, 1e-4f);
  driver.Step(6);
  EXPECT_EQ(1.0f, a.value);
  EXPECT_NEAR(0.5f, b.value, 1e-4f);
}

TEST_F(TweenWorld, SequenceRefusesPartsItCannotRun) {
  engine::ScopedLogCapture capture;
  Box a, b;
  auto started = a.To(1, 1);
  driver.Step(1);  // started now
  auto s = Sequence::Create();
  s->Append(started);
  s->Append(s);
  auto t = b.To(1, 1);
  // Gives t an owner first, so that adding it to s is refused as a second membership.
  auto other = Sequence::Create();
  other->Append(t);
  s->Append(t);
  EXPECT_EQ(0u, s->partCount());
  EXPECT_TRUE(
      capture->Contains("Failed to add a tween to a sequence: the tween has already started"));
  EXPECT_TRUE(
      capture->Contains("Failed to add a tween to a sequence: a sequence cannot contain itself"));
  EXPECT_TRUE(
      capture->Contains("Failed to add a tween to a sequence: the tween is already in a sequence"));
  // Starts s although it has no parts; from here on its timeline is fixed.
  driver.Step(1);
  s->AppendInterval(1);
  EXPECT_TRUE(capture->Contains(
      "Failed to add an interval to a sequence: the sequence has already started"));
}

TEST_F(TweenWorld, PartWithDestroyedTargetIsSkippedAndTheSequenceGoesOn) {
  engine::Object* o = engine::Object::Create("o");
  Box b;
  auto s = Sequence::Create();
  auto tb = b.To(1, 0.2f);
  s->Append(Tweens::MoveX(*o, 5, 0.1f)).Append(tb);
  driver.Step(3);
  // Half way through the move, at 0.05 s. The pointer o must not be used after this.
  engine::Object::DestroyImmediate(o);
  driver.Step(30);
  EXPECT_TRUE(s->IsComplete());
  EXPECT_EQ(1.0f, b.value);
}
