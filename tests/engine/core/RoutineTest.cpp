/*
 * Checks when routines and delayed calls run, by stepping a headless engine one frame at a time
 * and comparing what was logged. Host's routines and its LateUpdate append to one log, so the
 * order of entries shows the order of work within a frame. Tests usually step once after adding
 * the component and then clear the log, which leaves only entries of the part under test. Expected
 * frames follow from the wait divided by a step of 1/60 s.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

using engine::Coroutine;
using engine::Engine;
using engine::HeadlessDriver;
using engine::Object;
using engine::Routine;
using engine::Time;

namespace {

struct Host : engine::Component {
  std::vector<std::string> log;
  // Stays -1 until Wait has resumed, which no real frame number can be mistaken for.
  int64_t resumedFrame = -1;

  Routine Wait(float seconds) {
    log.push_back("first");
    co_await engine::WaitForSeconds(seconds);
    resumedFrame = Time::frameCount();
    log.push_back("after");
  }
  Routine Forever() {
    while (true) {
      log.push_back("tick");
      co_await engine::NextFrame();
    }
  }
  Routine Child() {
    log.push_back("child.first");
    co_await engine::NextFrame();
    log.push_back("child.end");
  }
  Routine Parent() {
    log.push_back("parent.first");
    co_await Child();
    log.push_back("parent.after");
  }
  Routine EndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    log.push_back("eof");
  }
  // The stop comes from inside the running body, which still goes on to its next suspension; the
  // resume after that one must not happen.
  Routine StopsItself() {
    log.push_back("a");
    co_await engine::NextFrame();
    StopAllCoroutines();
    co_await engine::NextFrame();
    log.push_back("never");
  }
  Routine WaitsFor(Coroutine other) {
    co_await engine::WaitFor(other);
    log.push_back("other ended");
  }
  void LateUpdate() override { log.push_back("late"); }
};

// Counts destruction of a routine's locals.
struct Guard {
  int* n;
  ~Guard() { ++*n; }
};
// Parks with g alive in the coroutine frame, so within a few steps the count can rise only if the
// frame is destroyed early.
Routine HoldsGuard(int* n) {
  Guard g{n};
  co_await engine::WaitForSeconds(100);
}

}  // namespace

TEST(Routine, FirstStepRunsInsideStartAndWaitResumesInFirstFrameAtOrPastTheTime) {
  Engine e;
  HeadlessDriver d(e);
  auto* h = Object::Create("h")->AddComponent<Host>();
  d.Step();
  const int64_t startFrame = Time::frameCount();
  h->log.clear();
  h->StartCoroutine(h->Wait(0.25f));
  EXPECT_EQ((std::vector<std::string>{"first"}), h->log);
  // 14 frames of 1/60 s make about 0.233 s, short of 0.25 s; the next step reaches it.
  d.Step(14);
  EXPECT_EQ(-1, h->resumedFrame);
  d.Step();
  EXPECT_EQ(startFrame + 15, h->resumedFrame) << "0.25 s at 60 fps is 15 frames";
}

TEST(Routine, DeactivatingOrDestroyingTheOwnerStopsItAndFreesItsFrame) {
  Engine e;
  HeadlessDriver d(e);
  Object* o = Object::Create("h");
  auto* h = o->AddComponent<Host>();
  Coroutine c = h->StartCoroutine(h->Forever());
  d.Step(2);
  EXPECT_TRUE(c.isRunning());
  o->SetActive(false);
  EXPECT_FALSE(c.isRunning());
  o->SetActive(true);
  h->log.clear();
  d.Step(3);
  // LateUpdate may log again once the object is active, so "late" entries are accepted; a "tick"
  // would mean the routine had come back.
  EXPECT_TRUE(h->log.empty() || h->log == std::vector<std::string>(h->log.size(), "late"));

  int destroyed = 0;
  h->StartCoroutine(HoldsGuard(&destroyed));
  EXPECT_EQ(0, destroyed);
  Object::DestroyImmediate(o);
  EXPECT_EQ(1, destroyed) << "stopping a routine runs its locals' destructors";
  d.Step();
  EXPECT_EQ(0u, e.routineCount());
}

TEST(Routine, AwaitingANestedRoutineResumesWhenItEnds) {
  Engine e;
  HeadlessDriver d(e);
  auto* h = Object::Create("h")->AddComponent<Host>();
  d.Step();
  h->log.clear();
  h->StartCoroutine(h->Parent());
  EXPECT_EQ((std::vector<std::string>{"parent.first", "child.first"}), h->log);
  // One step covers both: the child ends and its parent continues in the same frame, ahead of
  // LateUpdate.
  d.Step();
  EXPECT_EQ((std::vector<std::string>{"parent.first", "child.first", "child.end", "parent.after",
                                      "late"}),
            h->log);
}

TEST(Routine, WaitForAnotherStartedRoutineAndEndOfFrameAndSelfStop) {
  Engine e;
  HeadlessDriver d(e);
  auto* h = Object::Create("h")->AddComponent<Host>();
  d.Step();
  h->log.clear();
  Coroutine waited = h->StartCoroutine(h->Wait(0.1f));
  h->StartCoroutine(h->WaitsFor(waited));
  // Three frames are 0.05 s, half of the 0.1 s wait.
  d.Step(3);
  EXPECT_EQ(h->log.end(), std::find(h->log.begin(), h->log.end(), "other ended"));
  ASSERT_TRUE(d.RunUntil([&] { return !waited.isRunning(); }, 100));
  d.Step();
  auto after = std::find(h->log.begin(), h->log.end(), "after");
  auto ended = std::find(h->log.begin(), h->log.end(), "other ended");
  ASSERT_NE(h->log.end(), ended);
  // Both iterators point into the same unchanged vector, so comparing them compares positions in
  // the log.
  EXPECT_LT(after, ended);

  h->log.clear();
  h->StartCoroutine(h->EndOfFrame());
  d.Step();
  EXPECT_EQ((std::vector<std::string>{"late", "eof"}), h->log)
      << "end-of-frame waits run after LateUpdate";

  h->log.clear();
  h->StartCoroutine(h->StopsItself());
  d.Step(3);
  EXPECT_EQ(h->log.end(), std::find(h->log.begin(), h->log.end(), "never"));
}

TEST(Invoke, DelayedCallsByKeyRunOnGameTimeAndCanBeCancelled) {
  Engine e;
  HeadlessDriver d(e);
  Object* o = Object::Create("h");
  auto* h = o->AddComponent<Host>();
  d.Step();
  int a = 0, b = 0;
  const int64_t frame = Time::frameCount();
  int64_t ranAt = -1;
  h->Invoke("a", 0.25f, [&] {
    ++a;
    ranAt = Time::frameCount();
  });
  h->Invoke("b", 0.1f, [&] { ++b; });
  EXPECT_TRUE(h->IsInvoking("a"));
  h->CancelInvoke("b");
  EXPECT_FALSE(h->IsInvoking("b"));
  // Runs past both delays, 15 and 6 frames, so a repeated "a" or a surviving "b" would be counted.
  d.Step(20);
  EXPECT_EQ(1, a);
  EXPECT_EQ(frame + 15, ranAt);
  EXPECT_EQ(0, b);
  EXPECT_FALSE(h->IsInvoking());

  int c = 0;
  h->Invoke("c", 0.1f, [&] { ++c; });
  Object::DestroyImmediate(o);
  d.Step(20);
  EXPECT_EQ(0, c) << "a call is dropped with its component";
}
