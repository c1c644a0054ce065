/*
 * Checks one-shot delayed calls and custom coroutine waits with a fixed step of 1/8 s, which turns
 * each delay into an exact frame number. Calls tied to a host component end with that host, while
 * detached calls live on a root object of their own named "MonoExtensions". Time passes only
 * through driver.Step, so the order of steps and changes decides in which frame something is
 * noticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/utils/AutoDestruct.h"
#include "foundation/utils/MonoExtensions.h"
#include "foundation/utils/Waits.h"
#include "tests/foundation/HelpersFixture.h"

namespace {

class Host final : public engine::Component {};

// Looks at root objects only; a child with the same name is not counted.
int CountNamed(engine::Engine& e, const std::string& name) {
  int n = 0;
  for (engine::Object* r : e.roots()) n += r->name() == name;
  return n;
}

// The wait is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary would dangle after the first suspension. The target of done must outlive the
// routine.
engine::Routine WaitDynamicThenMark(WaitForSecondsDynamic wait, int* done) {
  co_await wait;
  *done = static_cast<int>(engine::Time::frameCount());
}

engine::Routine WaitSkippableThenMark(WaitForSecondsSkippable wait, int* done) {
  co_await wait;
  *done = static_cast<int>(engine::Time::frameCount());
}

}  // namespace

using DelayedCallsTest = HelpersFixture;

TEST_F(DelayedCallsTest, ExecuteWithoutDelayRunsInsideTheCall) {
  for (float delay : {0.0f, -1.0f}) {
    SCOPED_TRACE(delay);
    Host* host = engine::Object::Create("host")->AddComponent<Host>();
    int calls = 0;
    MonoExtensions::Execute(*host, delay, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    driver.Step(3);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(DelayedCallsTest, ExecuteRunsInTheFirstFrameAtOrPastTheDelay) {
  struct Case {
    float delay;
    int frame;  // at 1/8 s per frame
  };
  // The delay is rounded up to whole frames: 0.3 / 0.125 is 2.4, so frame 3, while 0.25 is exactly
  // frame 2.
  for (const Case c : {Case{0.25f, 2}, Case{0.3f, 3}, Case{0.125f, 1}}) {
    SCOPED_TRACE(c.delay);
    Host* host = engine::Object::Create("host")->AddComponent<Host>();
    const int64_t start = engine::Time::frameCount();
    int64_t calledAt = -1;
    MonoExtensions::Execute(*host, c.delay, [&] { calledAt = engine::Time::frameCount() - start; });
    EXPECT_EQ(calledAt, -1);
    driver.Step(5);
    EXPECT_EQ(calledAt, c.frame);
  }
}

// Half a second is four frames, and both hosts are lost after the first. Activating the second one
// again does not revive its call, even after four more frames.
TEST_F(DelayedCallsTest, HostGoneBeforeTheDelayDropsTheCall) {
  int calls = 0;
  engine::Object* destroyed = engine::Object::Create("destroyed");
  MonoExtensions::Execute(*destroyed->AddComponent<Host>(), 0.5f, [&] { ++calls; });
  engine::Object* deactivated = engine::Object::Create("deactivated");
  MonoExtensions::Execute(*deactivated->AddComponent<Host>(), 0.5f, [&] { ++calls; });
  driver.Step();
  engine::Object::Destroy(destroyed);
  deactivated->SetActive(false);
  driver.Step(4);
  deactivated->SetActive(true);
  driver.Step(4);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallsTest, DetachedCallSurvivesItsCallerAndGoesOneFrameAfterItsAction) {
  engine::Object* caller = engine::Object::Create("caller");
  int64_t calledAt = -1;
  MonoExtensions::Execute(0.25f, [&] { calledAt = engine::Time::frameCount(); });
  engine::Object::DestroyImmediate(caller);
  ASSERT_EQ(CountNamed(engine, "MonoExtensions"), 1);
  driver.Step(2);
  // Compares with the absolute frame count, which works because the engine is new and starts at 0.
  ASSERT_EQ(calledAt, 2);
  EXPECT_EQ(CountNamed(engine, "MonoExtensions"), 1) << "gone in the frame of the action";
  driver.Step();
  EXPECT_EQ(CountNamed(engine, "MonoExtensions"), 0)
      << "kept after the frame that follows the action";
}

TEST_F(DelayedCallsTest, DetachedCallFollowedBySceneLoadNeverRuns) {
  engine.RegisterScene("Next", [] {});
  int calls = 0;
  // Due in frame 6 (0.7 / 0.125 is 5.6), but the scene load removes the object that carries the
  // call. Twenty frames leave ample room for a stray one.
  MonoExtensions::Execute(0.7f, [&] { ++calls; });
  engine.LoadScene("Next");
  driver.Step(20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(CountNamed(engine, "MonoExtensions"), 0);
}

TEST_F(DelayedCallsTest, AutoDestructAndAutoExecuteFireAfterTheirTime) {
  engine::Object* doomed = engine::Object::Create("doomed");
  doomed->AddComponent<AutoDestruct>()->Init(0.25f);
  engine::Object* runner = engine::Object::Create("runner");
  int runs = 0;
  runner->AddComponent<AutoExecute>()->Init(0.25f, [&] { ++runs; });
  engine::Object* gone = engine::Object::Create("gone");
  int goneRuns = 0;
  gone->AddComponent<AutoExecute>()->Init(0.25f, [&] { ++goneRuns; });

  driver.Step();
  EXPECT_EQ(CountNamed(engine, "doomed"), 1);
  EXPECT_EQ(runs, 0);
  // Destroyed one frame before its time, so its action must never run.
  engine::Object::DestroyImmediate(gone);
  driver.Step();
  EXPECT_EQ(CountNamed(engine, "doomed"), 0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(CountNamed(engine, "runner"), 1);  // AutoExecute destroys nothing
  driver.Step(4);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(goneRuns, 0);
}

TEST_F(DelayedCallsTest, CustomWaits) {
  Host* host = engine::Object::Create("host")->AddComponent<Host>();
  float scale = 1;
  int dynamicDone = -1, skippableDone = -1, skippedDone = -1;
  bool skip = false;
  // 1 s of real time at scale 1 would be frame 8; doubling the scale halves it to frame 4.
  host->StartCoroutine(
      WaitDynamicThenMark(WaitForSecondsDynamic(1.0f, [&] { return scale; }), &dynamicDone));
  host->StartCoroutine(
      WaitSkippableThenMark(WaitForSecondsSkippable(0.5f, [] { return false; }), &skippableDone));
  host->StartCoroutine(
      WaitSkippableThenMark(WaitForSecondsSkippable(10.0f, [&] { return skip; }), &skippedDone));
  driver.Step();
  // The new scale also applies to time already waited: in frame 4, 0.5 s times 2 reaches the full
  // second. Adding up frame by frame would give only 0.125 + 3 * 0.25 = 0.875 there and end one
  // frame later.
  scale = 2;
  driver.Step(2);
  EXPECT_EQ(dynamicDone, -1);
  // Set after frame 3 and noticed in frame 4, far ahead of the 10 s this wait would take.
  skip = true;
  driver.Step(3);
  EXPECT_EQ(dynamicDone, 4);
  EXPECT_EQ(skippableDone, 4);
  EXPECT_EQ(skippedDone, 4);

  // The assigned number is the time already elapsed: 0 grows to 0.25 over two frames, and 1 reads
  // as 1 at once.
  const TimeSince since = 0.0f;
  driver.Step(2);
  EXPECT_FLOAT_EQ(static_cast<float>(since), 0.25f);
  const TimeSince earlier = 1.0f;
  EXPECT_FLOAT_EQ(static_cast<float>(earlier), 1.0f);
}
