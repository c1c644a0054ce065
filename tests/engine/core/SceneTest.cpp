/*
 * Checks scene switches, component order, application events and the clock on a headless engine.
 * Scenes are registered as builder functions under a name; a load request waits for the end of a
 * stepped frame, while LoadSceneNow builds at once. Probe components write their hook calls to a
 * Recorder, and the tests read order and survival from that list and from Ref handles. Where a
 * Recorder is used it is declared before the Engine, because probes keep a reference to it and can
 * still report while the engine is being torn down.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Log.h"

using engine::Engine;
using engine::HeadlessDriver;
using engine::Object;
using engine::Ref;

TEST(Scene, LoadAfterTheFrameKeepsPersistentHierarchiesAndDestroysTheRest) {
  Recorder r;
  Engine e;
  HeadlessDriver d(e);
  int builds = 0;
  e.RegisterScene("A", [&] { Object::Create("fromA"); });
  e.RegisterScene("B", [&] {
    ++builds;
    Object::Create("fromB");
  });
  e.LoadSceneNow("A");
  Object* keep = Object::Create("keep");
  Object* keptChild = Object::Create("keptChild", keep);
  Object::DontDestroyOnLoad(keep);
  Object* host = Object::Create("host");
  auto* p = host->AddComponent<Probe>(r, "host");
  // The handles are taken while all four objects live. After the switch they tell which are gone,
  // which the raw pointers cannot: host and p must not be used from then on.
  Ref<Object> keepRef(keep), childRef(keptChild), hostRef(host), aRef(Object::FindActive("fromA"));
  d.Step();

  // Set only after the first step, so the load is requested in the second frame, from the middle
  // of Update. The host dies in that switch, so the request is not repeated.
  p->onUpdate = [&] {
    e.LoadScene("B");
    EXPECT_EQ(0, builds) << "the switch waits for the end of the frame";
    EXPECT_TRUE(hostRef);
  };
  d.Step();
  EXPECT_EQ(1, builds);
  EXPECT_EQ("B", e.activeSceneName());
  EXPECT_TRUE(r.Has("host.LateUpdate")) << "the frame's work finishes before the switch";
  EXPECT_TRUE(keepRef);
  EXPECT_TRUE(childRef);
  EXPECT_FALSE(hostRef);
  EXPECT_FALSE(aRef);
  EXPECT_NE(nullptr, Object::FindActive("fromB"));
  Object::DontDestroyOnLoad(keptChild);  // a child cannot be marked on its own
  EXPECT_TRUE(keptChild->isPersistent());
}

TEST(Scene, BuilderCreationOrderIsComponentOrder) {
  Recorder r;
  Engine e;
  HeadlessDriver d(e);
  e.RegisterScene("Boot", [&] {
    Object::Create("first")->AddComponent<Probe>(r, "first");
    Object::Create("second")->AddComponent<Probe>(r, "second");
  });
  e.LoadSceneNow("Boot");
  d.Step();
  // The whole list is compared, so an extra call fails too. Awake and OnEnable come in pairs per
  // component, whereas Start, Update and LateUpdate each pass through both components before the
  // next phase begins.
  EXPECT_EQ(
      (std::vector<std::string>{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable",
                                "first.Start", "second.Start", "first.Update", "second.Update",
                                "first.LateUpdate", "second.LateUpdate"}),
      r.calls);
}

TEST(Scene, UnknownSceneIsRefusedWithAWarning) {
  Engine e;
  // Has to exist before the load call, or the warning would not be captured.
  engine::ScopedLogCapture log;
  e.LoadScene("Nowhere");
  EXPECT_FALSE(e.isSceneLoadPending());
  EXPECT_TRUE(log->ContainsSubstring("Nowhere"));
}

TEST(Application, PauseResumeAndQuitReachEveryComponent) {
  Recorder r;
  {
    // The inner block ends the engine's life before the last count, which shows that its
    // destructor does not send OnDestroy again after quitting already did.
    Engine e;
    HeadlessDriver d(e);
    Object* a = Object::Create("a");
    a->AddComponent<Probe>(r, "a");
    Object* b = Object::Create("b");
    Object::DontDestroyOnLoad(b);
    b->AddComponent<Probe>(r, "b");
    d.Step();
    d.Pause();
    d.Resume();
    EXPECT_TRUE(r.Has("a.Pause") && r.Has("b.Pause") && r.Has("a.Resume") && r.Has("b.Resume"));
    engine::Application::Quit();
    d.Step();
    EXPECT_TRUE(e.isShutDown());
    EXPECT_TRUE(r.Has("a.Quit") && r.Has("b.Quit"));
    EXPECT_TRUE(r.Has("a.OnDestroy") && r.Has("b.OnDestroy")) << "quitting destroys what remains";
    EXPECT_EQ(0u, e.objectCount());
  }
  EXPECT_EQ(1, r.Count("a.OnDestroy"));
}

TEST(Time, FixedStepsAccumulateAndTimeScaleAffectsOnlyGameTime) {
  Engine e;
  HeadlessDriver d(e);
  // 60 steps of 1/60 s make 1.0 s of game time, the base for the sums below.
  d.Step(60);
  EXPECT_NEAR(1.0, engine::Time::timeAsDouble(), 1e-9);
  EXPECT_EQ(60, engine::Time::frameCount());
  engine::Time::SetTimeScale(0);
  // Half a second passes at scale 0: game time stays at 1.0 while the unscaled and real clocks
  // reach 1.5.
  d.Step(30);
  EXPECT_NEAR(1.0, engine::Time::time(), 1e-6);
  EXPECT_NEAR(1.5, engine::Time::unscaledTime(), 1e-6);
  EXPECT_NEAR(1.5, engine::Time::realtimeSinceStartup(), 1e-6);
  EXPECT_EQ(0.0f, engine::Time::deltaTime());
  engine::Time::SetTimeScale(1);
  d.SetDelta(5.0);  // a stall
  // The frame's delta is capped at the maximum, but real time takes all of the stall: 1.5 + 5.0 =
  // 6.5.
  d.Step();
  EXPECT_NEAR(engine::Time::maximumDeltaTime(), engine::Time::deltaTime(), 1e-6);
  EXPECT_NEAR(6.5, engine::Time::realtimeSinceStartup(), 1e-5);
}

TEST(SceneAsync, HeldActivationKeepsProgressAtNineTenthsUntilAllowed) {
  Engine e;
  HeadlessDriver d(e);
  int builds = 0;
  e.RegisterScene("A", [] {});
  e.RegisterScene("B", [&] { ++builds; });
  e.LoadSceneNow("A");
  std::shared_ptr<engine::SceneLoadOperation> op = e.LoadSceneAsync("B");
  ASSERT_NE(nullptr, op);
  // Must be set before the next step, which would otherwise activate the scene.
  op->SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(0.9f, op->progress());
  for (int i = 0; i < 3; ++i) d.Step();
  EXPECT_EQ(0, builds) << "held back";
  EXPECT_EQ("A", e.activeSceneName());
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(0.9f, op->progress());

  op->SetAllowSceneActivation(true);
  EXPECT_FALSE(op->isDone()) << "activation waits for the frame's switch point";
  d.Step();
  EXPECT_EQ(1, builds);
  EXPECT_EQ("B", e.activeSceneName());
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(1.0f, op->progress());
  // A further frame, to show that a finished operation does not build its scene again.
  d.Step();
  EXPECT_EQ(1, builds) << "activated once";
}

TEST(SceneAsync, LoadsActivateInOrderAndAnUnknownSceneGivesNoOperation) {
  engine::ScopedLogCapture log;
  Engine e;
  HeadlessDriver d(e);
  std::vector<std::string> built;
  e.RegisterScene("A", [&] { built.push_back("A"); });
  e.RegisterScene("B", [&] { built.push_back("B"); });
  EXPECT_EQ(nullptr, e.LoadSceneAsync("Nope"));
  EXPECT_TRUE(log->Contains("Failed to load scene 'Nope': no such scene is registered"));

  auto first = e.LoadSceneAsync("A");
  auto second = e.LoadSceneAsync("B");
  // Only the first load is held; the second is free to activate, yet has to wait its turn behind
  // it.
  first->SetAllowSceneActivation(false);
  d.Step();
  EXPECT_TRUE(built.empty()) << "a held load holds the later ones back";
  first->SetAllowSceneActivation(true);
  d.Step();
  EXPECT_EQ((std::vector<std::string>{"A"}), built) << "one switch per frame";
  d.Step();
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), built);
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
}

// Roots leave holes when they go and are squeezed together later; none of that may show in the
// sibling order, in lookups or in the order a scene switch destroys them.
TEST(Scene, RootOrderSurvivesDestroysReorderingAndTheSwitch) {
  Recorder r;
  Engine e;
  HeadlessDriver d(e);
  e.RegisterScene("Empty", [] {});
  std::vector<Object*> roots;
  // The index in roots equals the number in the name, which the checks below rely on.
  for (int i = 0; i < 60; ++i) {
    roots.push_back(Object::Create("r" + std::to_string(i)));
    roots.back()->AddComponent<Probe>(r, "r" + std::to_string(i));
  }
  // Every root but each fifth goes, from the back and the front alike: enough holes to squeeze.
  std::vector<std::string> kept;
  // Of 60 roots the 12 multiples of five stay. Of the others, 24 even ones go at once and 24 odd
  // ones are deferred, so both ways of destroying leave holes in the same list.
  for (int i = 0; i < 60; ++i)
    if (i % 5 == 0)
      kept.push_back("r" + std::to_string(i));
    else if (i % 2 == 0)
      Object::DestroyImmediate(roots[static_cast<size_t>(i)]);
    else
      Object::Destroy(roots[static_cast<size_t>(i)]);
  d.Step();  // the deferred ones go at the end of the frame
  auto names = [&] {
    std::vector<std::string> out;
    for (Object* o : e.roots()) out.push_back(o->name());
    return out;
  };
  ASSERT_EQ(kept, names());
  EXPECT_EQ(12u, e.objectCount());
  // The survivors are 0, 5, ... 55, which makes r55 the twelfth, at index 11.
  EXPECT_EQ(11u, roots[55]->GetSiblingIndex());
  EXPECT_EQ(roots[55], Object::FindActive("r55"));

  // From here only entries at multiples of five may be used, as the other pointers dangle. The two
  // moves give r55, r5, r10 ... r50, r0; then "late" is appended and r5 goes, leaving r0 at index
  // 10.
  roots[55]->SetAsFirstSibling();
  roots[0]->SetAsLastSibling();
  Object* late = Object::Create("late");
  late->AddComponent<Probe>(r, "late");
  Object::DestroyImmediate(roots[5]);
  EXPECT_EQ((std::vector<std::string>{"r55", "r10", "r15", "r20", "r25", "r30", "r35", "r40", "r45",
                                      "r50", "r0", "late"}),
            names());
  EXPECT_EQ(10u, roots[0]->GetSiblingIndex());
  EXPECT_EQ(11u, late->GetSiblingIndex());

  // Drops the OnDestroy calls of the roots removed above, so that only those of the switch are
  // collected.
  r.calls.clear();
  e.LoadScene("Empty");
  d.Step();
  std::vector<std::string> destroyed;
  // The suffix ".OnDestroy" is 10 characters long, so cutting it turns "r55.OnDestroy" into "r55".
  for (const auto& c : r.calls)
    if (c.ends_with(".OnDestroy")) destroyed.push_back(c.substr(0, c.size() - 10));
  EXPECT_EQ((std::vector<std::string>{"r55", "r10", "r15", "r20", "r25", "r30", "r35", "r40", "r45",
                                      "r50", "r0", "late"}),
            destroyed)
      << "a switch destroys the roots in sibling order";
  EXPECT_TRUE(e.roots().empty());
  EXPECT_EQ(0u, e.objectCount());
}
