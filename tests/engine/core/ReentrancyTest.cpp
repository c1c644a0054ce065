// What game code may do from inside the engine's own callbacks: unsubscribe, destroy, start
// routines, request scenes and reschedule delayed calls, without the engine losing its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::Coroutine;
using engine::Engine;
using engine::Event;
using engine::EventToken;
using engine::HeadlessDriver;
using engine::Object;
using engine::Ref;
using engine::Routine;
using engine::Time;

namespace {

// A component whose hooks are set by the test.
struct Hooks final : engine::Component {
  // Null until AddHooks sets it, and Note writes nothing till then. The vector belongs to the test
  // and must outlive the engine, since shutdown still runs OnDestroy.
  std::vector<std::string>* log = nullptr;
  std::string id;
  std::function<void()> onUpdate, onLateUpdate, onDestroy;
  void Note(const char* what) {
    if (log) log->push_back(id + "." + what);
  }
  // The name is noted before the test's lambda runs, here and in the other hooks. A hook that
  // destroys something therefore stands in the log ahead of the hooks it sets off, as in "a.Update
  // a.OnDestroy b.OnDestroy".
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    Note("LateUpdate");
    if (onLateUpdate) onLateUpdate();
  }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy();
  }
};

Hooks* AddHooks(Object* o, std::vector<std::string>& log, std::string id) {
  auto* h = o->AddComponent<Hooks>();
  h->log = &log;
  h->id = std::move(id);
  return h;
}

int Count(const std::vector<std::string>& log, const std::string& what) {
  return static_cast<int>(std::count(log.begin(), log.end(), what));
}

// Gives the log as one line, so a single comparison checks both the order and the number of calls.
// An empty log gives an empty string.
std::string Joined(const std::vector<std::string>& log) {
  std::string s;
  for (const auto& l : log) s += (s.empty() ? "" : " ") + l;
  return s;
}

// A handler that takes itself off the event by object and method while its own call is running.
struct SelfRemover {
  Event<>* ev;
  std::vector<std::string>* log;
  void On() {
    log->push_back("member");
    ev->Remove(this, &SelfRemover::On);
  }
};

}  // namespace

TEST(Reentrancy, HandlersUnsubscribingFromInsideTheirCallback) {
  std::vector<std::string> log;
  Event<> ev;
  EventToken self;
  // The lambda captures self by reference because the token is assigned once Add has returned; a
  // captured copy would still be the default token.
  self = ev.Add([&] {
    log.push_back("self");
    EXPECT_TRUE(ev.Remove(self)) << "removing the running handler by its token";
  });
  SelfRemover member{&ev, &log};
  ev.Add(&member, &SelfRemover::On);
  // Added twice; the first call removes one of the two copies.
  std::function<void()> twice = [&] { log.push_back("twice"); };
  // Both copies hold the same function, so the token is what tells this one from the one added
  // further down.
  EventToken firstCopy = ev.Add(twice);
  // Removes the copy of twice that ran just before it. On the second raise the token is already
  // used up and the call changes nothing.
  ev.Add([&] {
    log.push_back("clears");
    ev.Remove(firstCopy);
  });
  ev.Add(twice);
  // A raise calls the handlers that were subscribed when it began, so all five run although three
  // are removed on the way. "clears" and the second "twice" are left for the next raise.
  ev.Raise();
  EXPECT_EQ("self member twice clears twice", Joined(log));
  log.clear();
  ev.Raise();
  EXPECT_EQ("clears twice", Joined(log)) << "each removal took effect from the next raise";
  EXPECT_EQ(2u, ev.Count());

  // A handler that clears the whole event: the raise in progress still ends normally.
  log.clear();
  Event<int> all;
  all.Add([&](int v) {
    log.push_back("a" + std::to_string(v));
    all.Clear();
  });
  all.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
  // The second handler still runs after Clear and logs "b1"; the raise of 2 then finds an empty
  // event and logs nothing.
  all.Raise(1);
  all.Raise(2);
  EXPECT_EQ("a1 b1", Joined(log));
  EXPECT_TRUE(all.empty());
}

TEST(Reentrancy, DestroyingAnObjectFromInsideItsOwnUpdate) {
  struct Case {
    const char* name;
    bool immediate;
    const char* expected;  // the frame's calls on this object
  };
  const Case cases[] = {
      {"Destroy: the frame finishes first", false,
       "a.Update b.Update a.LateUpdate b.LateUpdate a.OnDestroy b.OnDestroy"},
      {"DestroyImmediate: gone at once", true, "a.Update a.OnDestroy b.OnDestroy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;  // outlives the engine, whose shutdown runs hooks
    Engine e;
    HeadlessDriver d(e);
    Object* o = Object::Create("o");
    // Has no hooks; its Ref alone shows that children go with the object.
    Object* child = Object::Create("child", o);
    Hooks* a = AddHooks(o, log, "a");
    AddHooks(o, log, "b");
    Ref<Object> ref(o), childRef(child);
    // Gets the first frame over with, so that after the clear the log holds just the frame in
    // which the object is destroyed.
    d.Step();
    log.clear();
    bool fired = false;
    a->onUpdate = [&] {
      // std::exchange returns the old value, so only the first call gets past this line. A further
      // Update after the destroy would show up in the log instead of destroying a second time.
      if (std::exchange(fired, true)) return;
      if (c.immediate) {
        Object::DestroyImmediate(o);
        EXPECT_FALSE(ref) << "null at once";
        EXPECT_FALSE(childRef);
      } else {
        Object::Destroy(o);
        Object::Destroy(o);  // twice is harmless
        EXPECT_TRUE(ref) << "alive until the end of the frame";
      }
    };
    d.Step();
    EXPECT_EQ(c.expected, Joined(log));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    log.clear();
    // Two more frames without an entry show that neither component is still on an update list.
    d.Step(2);
    EXPECT_TRUE(log.empty()) << Joined(log);
    EXPECT_EQ(0u, e.objectCount());
  }
}

TEST(Reentrancy, DestroyingObjectsFromOnDestroyOfAnother) {
  enum class Kind { Deferred, Immediate };
  struct Case {
    const char* name;
    Kind first, second;  // how A is destroyed, and how A's OnDestroy destroys B
    bool siblings;       // A and B are children of one parent, which is what gets destroyed
  };
  const Case cases[] = {
      {"deferred, deferred", Kind::Deferred, Kind::Deferred, false},
      {"deferred, immediate", Kind::Deferred, Kind::Immediate, false},
      {"immediate, deferred", Kind::Immediate, Kind::Deferred, false},
      {"immediate, immediate", Kind::Immediate, Kind::Immediate, false},
      {"parent deferred, sibling immediate", Kind::Deferred, Kind::Immediate, true},
      {"parent immediate, sibling immediate", Kind::Immediate, Kind::Immediate, true},
      {"parent immediate, sibling deferred", Kind::Immediate, Kind::Deferred, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;  // outlives the engine, whose shutdown runs hooks
    Engine e;
    HeadlessDriver d(e);
    // Without a parent, A and B are unrelated and B goes only because A's OnDestroy destroys it.
    // With one, B is already doomed, and A's hook destroys it in the middle of the parent's
    // teardown; the counts of 1 check that its hooks do not run twice.
    Object* parent = c.siblings ? Object::Create("parent") : nullptr;
    Object* a = Object::Create("A", parent);
    Object* b = Object::Create("B", parent);
    Object* bChild = Object::Create("Bchild", b);
    Object* bystander = Object::Create("bystander");
    Hooks* ha = AddHooks(a, log, "A");
    AddHooks(b, log, "B");
    AddHooks(bChild, log, "Bchild");
    Hooks* driverHooks = AddHooks(bystander, log, "X");
    Ref<Object> ra(a), rb(b), rbc(bChild), rx(bystander);
    ha->onDestroy = [&] {
      if (c.second == Kind::Immediate) {
        Object::DestroyImmediate(b);
        EXPECT_FALSE(rb);
      } else {
        // When A's own destroy was deferred too, this request arrives while the end-of-frame
        // destroys are under way. They have to take it in, or B would live one frame longer than
        // the checks allow.
        Object::Destroy(b);
      }
    };
    Object* doomed = c.siblings ? parent : a;
    d.Step();
    bool fired = false;
    // The destroy starts in the Update of an object outside the doomed hierarchy, so it happens
    // within a frame and its caller survives. That bystander is the one object left at the end.
    driverHooks->onUpdate = [&] {
      if (std::exchange(fired, true)) return;
      if (c.first == Kind::Immediate)
        Object::DestroyImmediate(doomed);
      else
        Object::Destroy(doomed);
    };
    d.Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb) << "destroyed by the end of the same frame";
    EXPECT_FALSE(rbc) << "with its children";
    EXPECT_TRUE(rx);
    EXPECT_EQ(1, Count(log, "A.OnDestroy"));
    EXPECT_EQ(1, Count(log, "B.OnDestroy"));
    EXPECT_EQ(1, Count(log, "Bchild.OnDestroy"));
    d.Step();
    EXPECT_EQ(1u, e.objectCount());
  }
}

namespace {

struct Spawner final : engine::Component {
  std::vector<std::string> log;
  Coroutine inner;
  // The value -1 marks a point not reached yet; the routines overwrite it with the frame they got
  // there in.
  int64_t innerFirst = -1, innerSecond = -1, outerEnd = -1;

  Routine Inner() {
    innerFirst = Time::frameCount();
    log.push_back("inner.first");
    co_await engine::NextFrame();
    innerSecond = Time::frameCount();
    log.push_back("inner.second");
  }
  Routine Outer() {
    log.push_back("outer.first");
    co_await engine::NextFrame();
    // Runs Inner up to its first co_await before it returns, so "inner.first" is logged ahead of
    // "outer.after start" and innerFirst equals outerEnd.
    inner = StartCoroutine(Inner());
    log.push_back("outer.after start");
    outerEnd = Time::frameCount();
  }
  // Starts a fresh copy of itself every frame, a few times.
  Routine Chain(int left) {
    log.push_back("chain" + std::to_string(left));
    co_await engine::NextFrame();
    // Each link starts the next one and then ends, while the pass that resumed it is still
    // running. At 0 nothing more is started, so Chain(3) logs four entries.
    if (left > 0) StartCoroutine(Chain(left - 1));
  }
};

}  // namespace

TEST(Reentrancy, StartingARoutineFromInsideARoutine) {
  Engine e;
  HeadlessDriver d(e);
  auto* s = Object::Create("s")->AddComponent<Spawner>();
  d.Step();
  // Logs "outer.first" right away. The Step that follows resumes Outer, which starts Inner in the
  // middle of the routine pass.
  s->StartCoroutine(s->Outer());
  d.Step();
  const int64_t frame = Time::frameCount();
  EXPECT_EQ((std::vector<std::string>{"outer.first", "inner.first", "outer.after start"}), s->log)
      << "the inner routine's first step runs inside the outer one's StartCoroutine";
  EXPECT_EQ(frame, s->innerFirst);
  EXPECT_EQ(frame, s->outerEnd);
  EXPECT_TRUE(s->inner.isRunning()) << "it outlives the routine that started it";
  d.Step();
  EXPECT_EQ(frame + 1, s->innerSecond)
      << "resumed in the next frame, not again in the pass that started it";
  EXPECT_FALSE(s->inner.isRunning());

  s->log.clear();
  s->StartCoroutine(s->Chain(3));
  // "chain3" is logged by StartCoroutine itself, the next three frames log chain2 to chain0, and
  // the fourth lets the last link end.
  d.Step(5);
  EXPECT_EQ((std::vector<std::string>{"chain3", "chain2", "chain1", "chain0"}), s->log);
  d.Step();
  EXPECT_EQ(0u, e.routineCount());
}

namespace {
struct Waiter final : engine::Component {
  int64_t waitedEnd = -1, resumed = -1;
  Routine Waited() {
    co_await engine::WaitForSeconds(0.5f);
    waitedEnd = Time::frameCount();
  }
  // Passed by value, so the handle is copied into the coroutine's own state and lasts through the
  // wait; a reference could outlive what it refers to.
  Routine WaitsFor(Coroutine other) {
    co_await engine::WaitFor(other);
    resumed = Time::frameCount();
  }
};
}  // namespace

TEST(Reentrancy, AwaitingAnotherRoutineResumesInThePassItEnds) {
  Engine e;
  HeadlessDriver d(e);
  auto* w = Object::Create("w")->AddComponent<Waiter>();
  d.Step();
  const int64_t start = Time::frameCount();
  // Started before its waiter, so it also comes first in the pass. The last check, that both
  // finish in the same frame, rests on this order.
  Coroutine waited = w->StartCoroutine(w->Waited());
  w->StartCoroutine(w->WaitsFor(waited));
  d.Step(29);
  EXPECT_EQ(-1, w->resumed) << "0.5 s is 30 frames";
  // One frame would do. The spare ones let a waiter that resumes late show its real frame number
  // instead of -1.
  d.Step(5);
  ASSERT_EQ(start + 30, w->waitedEnd);
  EXPECT_EQ(w->waitedEnd, w->resumed) << "the waiter comes after the waited one in the same pass";
}

TEST(Reentrancy, SceneLoadRequestedTwiceInOneFrameLoadsTheLastOnly) {
  struct Case {
    std::vector<std::string> requests;
    std::string expected;
  };
  const Case cases[] = {
      {{"A", "B"}, "B"},
      {{"B", "A"}, "A"},
      {{"A", "Nowhere"}, "A"},  // an unknown scene is refused and leaves the earlier request
      {{"B", "B"}, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requests[0] + " then " + c.requests[1]);
    std::vector<std::string> log;
    Engine e;
    HeadlessDriver d(e);
    std::map<std::string, int> builds;
    for (const char* name : {"A", "B", "Start"})
      e.RegisterScene(name, [&builds, n = std::string(name)] {
        ++builds[n];
        Object::Create("from" + n);
      });
    e.LoadSceneNow("Start");
    Hooks* h = AddHooks(Object::Create("host"), log, "h");
    d.Step();
    bool fired = false;
    h->onUpdate = [&] {
      if (std::exchange(fired, true)) return;
      // Takes the log lines written during the requests, such as the refusal of the unknown scene
      // "Nowhere".
      engine::ScopedLogCapture quiet;
      // Replaces the pending request and builds nothing yet: the switch comes later in the same
      // Step, so the last known name wins.
      for (const auto& r : c.requests) e.LoadScene(r);
    };
    std::vector<std::string> loaded;
    // Subscribed after "Start" was loaded, so the list holds just the switches made by the
    // requests.
    e.sceneLoaded.Add([&](const std::string& n) { loaded.push_back(n); });
    d.Step();
    EXPECT_EQ(c.expected, e.activeSceneName());
    EXPECT_EQ((std::vector<std::string>{c.expected}), loaded);
    EXPECT_EQ(1, builds[c.expected]);
    EXPECT_EQ(0, builds[c.expected == "A" ? "B" : "A"]) << "the overridden request never builds";
    EXPECT_NE(nullptr, Object::FindActive("from" + c.expected));
    EXPECT_EQ(nullptr, Object::FindActive("fromStart"));
    d.Step(2);
    EXPECT_EQ((std::vector<std::string>{c.expected}), loaded) << "one switch only";
  }
}

TEST(Reentrancy, InvokeRepeatingRunsOnItsRateAndMayCancelOrRescheduleFromInside) {
  std::vector<std::string> log;  // outlives the engine, whose shutdown runs hooks
  Engine e;
  HeadlessDriver d(e);
  Object* o = Object::Create("o");
  Hooks* h = AddHooks(o, log, "h");
  d.Step();
  const int64_t start = Time::frameCount();
  std::vector<int64_t> frames;
  h->InvokeRepeating("tick", 0.25f, 0.5f, [&] {
    frames.push_back(Time::frameCount() - start);
    EXPECT_TRUE(h->IsInvoking("tick")) << "still scheduled while it runs";
    if (frames.size() == 3) h->CancelInvoke("tick");
  });
  // 300 frames are 5 s, enough for ten calls at this rate, so stopping at three shows that the
  // cancel held.
  d.Step(300);
  // 0.25 s, then every 0.5 s, at 60 fps: frames 15, 45, 75; the third call cancels it.
  EXPECT_EQ((std::vector<int64_t>{15, 45, 75}), frames);
  EXPECT_FALSE(h->IsInvoking("tick"));

  // A call that schedules the next one itself, under the same key, from inside the pass.
  frames.clear();
  const int64_t again = Time::frameCount();
  // Captures itself by reference in order to schedule itself again, so it has to stay alive until
  // its last scheduled call has run.
  std::function<void()> step = [&] {
    frames.push_back(Time::frameCount() - again);
    // The key is in use by the very call that is running, and the new entry must survive the end
    // of that call. Each delay counts from the current frame: 0.1 s is 6 frames, hence 6, 12 and
    // 18.
    if (frames.size() < 3) h->Invoke("self", 0.1f, step);
  };
  h->Invoke("self", 0.1f, step);
  d.Step(60);
  EXPECT_EQ((std::vector<int64_t>{6, 12, 18}), frames);

  // Repeating on a component that destroys its own object from inside the call: it stops.
  int calls = 0;
  // The object takes h with it on the first call, so h must not be used afterwards. Over 30 frames
  // a rate of 0.1 s would bring several more calls; the count of 1 shows that the repeat ended
  // with its component.
  h->InvokeRepeating("last", 0, 0.1f, [&] {
    ++calls;
    Object::DestroyImmediate(o);
  });
  d.Step(30);
  EXPECT_EQ(1, calls);
}

TEST(Reentrancy, FrameHookRemovedByAnEarlierHookOfThePhaseDoesNotRun) {
  Engine e;
  HeadlessDriver d(e);
  std::vector<std::string> log;
  // Both ids are captured by reference and read when the hook runs in the first Step, by which
  // time both AddFrameHook calls have returned. A captured copy of second would still be 0.
  int second = 0;
  const int first = e.AddFrameHook(engine::FramePhase::AfterUpdate, [&] {
    log.push_back("first");
    e.RemoveFrameHook(second);  // e.g. the owner of the second hook went away
    e.RemoveFrameHook(first);   // and itself, while it runs
    e.AddFrameHook(engine::FramePhase::AfterUpdate, [&] { log.push_back("added"); });
  });
  second = e.AddFrameHook(engine::FramePhase::AfterUpdate, [&] { log.push_back("second"); });
  d.Step();
  EXPECT_EQ("first", Joined(log)) << "a hook added in the pass waits for the next one";
  // The log is not cleared, so it covers both frames. With "first" and "second" gone, just the
  // hook added in the previous pass runs, and it runs once.
  d.Step();
  EXPECT_EQ("first added", Joined(log));
}

TEST(Reentrancy, ComponentsAndChildrenAddedToADestroyedObjectNeverJoinTheFrame) {
  std::vector<std::string> log;
  Engine e;
  HeadlessDriver d(e);
  Object* parent = Object::Create("parent");
  Object* child = Object::Create("child", parent);
  Hooks* h = AddHooks(child, log, "child");
  // A child's last hook adds to the hierarchy that is going away (its parent's components were
  // already told, so nothing would retire what it adds).
  h->onDestroy = [&] {
    // AddHooks writes through the pointer it gets back, so a refused AddComponent must still
    // return a component that can be written to.
    AddHooks(parent, log, "late");
    // A second way into the dying hierarchy: a new child under the parent, with a component of its
    // own.
    AddHooks(Object::Create("grandchild", parent), log, "orphan");
  };
  engine::ScopedLogCapture capture;
  Object::DestroyImmediate(parent);
  // The memory of the hierarchy is released at the end of this frame; the late components
  // must not be updated from freed memory in the next.
  d.Step(2);
  EXPECT_EQ(0, Count(log, "late.Update")) << Joined(log);
  EXPECT_EQ(0, Count(log, "orphan.Update")) << Joined(log);
  EXPECT_TRUE(capture->ContainsSubstring("Failed to add a component to 'parent'"));
  // The grandchild created during the teardown must not be left over either, though it did not
  // exist when the destroy began.
  EXPECT_EQ(0u, e.objectCount());
}
