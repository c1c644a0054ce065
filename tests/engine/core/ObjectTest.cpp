/*
 * Follows objects and components through their life: hook order, the moment a Ref turns null,
 * transforms under a parent, lookups and event handlers. The tests create an Engine before any
 * Object, step it frame by frame with a HeadlessDriver where frames matter, and compare the hook
 * names that Probe components write into a Recorder. The Recorder is declared before the Engine so
 * that it outlives hooks run while the engine shuts down.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

using engine::Engine;
using engine::HeadlessDriver;
using engine::Object;
using engine::Ref;
using engine::Vec3;

TEST(Component, AwakeRunsInsideAddComponentAndStartBeforeFirstUpdate) {
  Recorder r;
  Engine e;
  HeadlessDriver d(e);
  Object* o = Object::Create("a");
  o->AddComponent<Probe>(r);
  EXPECT_EQ((std::vector<std::string>{"p.Awake", "p.OnEnable"}), r.calls);
  d.Step();
  d.Step();
  EXPECT_EQ((std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update",
                                      "p.LateUpdate", "p.Update", "p.LateUpdate"}),
            r.calls);
  EXPECT_EQ(1, r.Count("p.Start"));
}

TEST(Component, AddedDuringAFrameStartsInTheNextFramesStartPass) {
  Recorder r;
  Engine e;
  HeadlessDriver d(e);
  Object* o = Object::Create("a");
  auto* host = o->AddComponent<Probe>(r, "host");
  d.Step();
  host->onUpdate = [&] {
    o->AddComponent<Probe>(r, "late");
    host->onUpdate = nullptr;
  };
  // Awake runs inside AddComponent, but this frame's start pass is already over. Start therefore
  // waits for the next frame, and Update waits with it.
  d.Step();
  EXPECT_TRUE(r.Has("late.Awake"));
  EXPECT_FALSE(r.Has("late.Start"));
  EXPECT_FALSE(r.Has("late.Update"));
  r.calls.clear();
  d.Step();
  ASSERT_GE(r.calls.size(), 2u);
  // Start passes come before updates, so the late component's Start precedes even the Update of
  // the older host.
  EXPECT_EQ("late.Start", r.calls[0]);
  EXPECT_TRUE(r.Has("late.Update"));
}

TEST(Component, InactiveObjectDefersAwakeAndStartUntilActivated) {
  Recorder r;
  Engine e;
  HeadlessDriver d(e);
  Object* o = Object::Create("a");
  // Must come before AddComponent, which on an active object would run Awake and OnEnable at once.
  o->SetActive(false);
  o->AddComponent<Probe>(r);
  d.Step();
  EXPECT_TRUE(r.calls.empty());
  o->SetActive(true);
  EXPECT_EQ((std::vector<std::string>{"p.Awake", "p.OnEnable"}), r.calls);
  d.Step();
  EXPECT_TRUE(r.Has("p.Start"));
  // OnDisable runs inside SetActive, so no Step is needed before the check.
  o->SetActive(false);
  EXPECT_EQ("p.OnDisable", r.calls.back());
}

TEST(Object, RefReadsNullAfterDestroyAtEndOfFrameAndAfterDestroyImmediateAtOnce) {
  Recorder r;
  Engine e;
  HeadlessDriver d(e);
  Object* parent = Object::Create("parent");
  Object* child = Object::Create("child", parent);
  auto* probe = child->AddComponent<Probe>(r, "c");
  Ref<Object> pr(parent), cr(child);
  Ref<Probe> comp(probe);
  d.Step();

  // Destroying from inside Update leaves a rest of the frame for the handle to live through; the
  // checks after the Step see it null.
  probe->onUpdate = [&] {
    Object::Destroy(parent);
    EXPECT_TRUE(pr) << "Destroy waits for the end of the frame";
  };
  d.Step();
  EXPECT_FALSE(pr);
  EXPECT_FALSE(cr) << "children go with their parent";
  EXPECT_FALSE(comp);
  EXPECT_TRUE(pr == nullptr);
  EXPECT_EQ(1, r.Count("c.OnDestroy"));

  Object* other = Object::Create("other");
  Ref<Object> orf(other);
  Object::DestroyImmediate(other);
  EXPECT_FALSE(orf);
  // No Step has run since DestroyImmediate, so the object count drops inside that call.
  EXPECT_EQ(0u, e.objectCount());
}

TEST(Object, ComponentDestroyingItsOwnObjectInUpdateIsSafe) {
  Recorder r;
  Engine e;
  HeadlessDriver d(e);
  Object* o = Object::Create("self");
  auto* p = o->AddComponent<Probe>(r);
  p->onUpdate = [&] {
    // The lambda keeps running after its own component is destroyed, so whatever holds it has to
    // stay in memory until the call returns. "after" is logged, while the LateUpdate of the same
    // frame is skipped.
    Object::DestroyImmediate(o);
    r.calls.push_back("after");
  };
  d.Step();
  d.Step();
  EXPECT_EQ(1, r.Count("p.Update"));
  EXPECT_TRUE(r.Has("after"));
  EXPECT_FALSE(r.Has("p.LateUpdate"));
}

TEST(Object, WorldTransformFollowsParentAndSetParentKeepsOrNotTheWorldPosition) {
  Engine e;
  Object* parent = Object::Create("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2, 1});
  Object* child = Object::Create("child", parent);
  child->SetLocalPosition({1, 0, 0});
  // Scale, then turn, then move: (1, 0) times 2 is (2, 0), turned by 90 degrees it is (0, 2), and
  // the parent's (10, 0) makes it (10, 2).
  Vec3 w = child->position();
  EXPECT_NEAR(10, w.x, 1e-5);
  EXPECT_NEAR(2, w.y, 1e-5);
  EXPECT_NEAR(90, child->rotation(), 1e-5);

  Object* other = Object::Create("other");
  other->SetPosition({5, 5, 0});
  // True keeps the world transform, so the local values are recalculated: the object stays at (5,
  // 5) with no turn under a parent turned by 90 degrees.
  other->SetParent(parent, true);
  EXPECT_NEAR(5, other->position().x, 1e-4);
  EXPECT_NEAR(5, other->position().y, 1e-4);
  EXPECT_NEAR(0, other->rotation(), 1e-4);

  Object* loose = Object::Create("loose");
  loose->SetLocalPosition({1, 0, 0});
  // False keeps the local values and lets the world position jump: local (1, 0) lands at (10, 2),
  // where child already is.
  loose->SetParent(parent, false);
  EXPECT_EQ((Vec3{1, 0, 0}), loose->localPosition());
  EXPECT_NEAR(2, loose->position().y, 1e-5);

  // Without the second argument the world position is kept, as with true.
  child->SetParent(nullptr);
  EXPECT_NEAR(10, child->position().x, 1e-4);
  EXPECT_NEAR(2, child->position().y, 1e-4);
}

// Empty types to look up by. Marker sits on an inactive object and Other on an active one, which
// tells the two kinds of search apart.
struct Marker : engine::Component {};
struct Other : engine::Component {};

TEST(Object, LookupsByNamePathTagAndComponentType) {
  Engine e;
  Object* root = Object::Create("Canvas");
  Object* panel = Object::Create("Panel", root);
  Object* button = Object::Create("Button", panel);
  Object* hidden = Object::Create("Hidden", panel);
  hidden->SetActive(false);
  hidden->AddComponent<Marker>();
  button->SetTag("Hero");
  button->AddComponent<Other>();

  EXPECT_EQ(panel, root->FindChild("Panel"));
  EXPECT_EQ(nullptr, root->FindChild("Button")) << "direct children only";
  EXPECT_EQ(button, root->Find("Panel/Button"));
  EXPECT_EQ(hidden, root->Find("Panel/Hidden")) << "child lookup includes inactive";
  EXPECT_EQ(button, Object::FindActive("Button"));
  EXPECT_EQ(button, Object::FindActive("Canvas/Panel/Button"));
  EXPECT_EQ(nullptr, Object::FindActive("Hidden")) << "scene lookup is active only";
  EXPECT_EQ(button, Object::FindWithTag("Hero"));
  // A component search skips inactive objects unless true is passed, unlike the child lookups by
  // name above.
  EXPECT_EQ(nullptr, root->GetComponentInChildren<Marker>());
  EXPECT_NE(nullptr, root->GetComponentInChildren<Marker>(true));
  EXPECT_NE(nullptr, root->GetComponentInChildren<Other>());
  EXPECT_EQ(1u, Object::FindObjectsOfType<Marker>(true).size());
  // The search upwards begins at the object itself, so the button finds its own component.
  EXPECT_EQ(button->GetComponent<Other>(), button->GetComponentInParent<Other>());
}

TEST(Object, DestroyingAComponentLeavesItsObject) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    Recorder r;
    Engine e;
    HeadlessDriver d(e);
    Object* o = Object::Create("o");
    auto* p = o->AddComponent<Probe>(r);
    auto* other = o->AddComponent<Probe>(r, "other");
    Ref<Probe> ref(p);
    Ref<Object> objectRef(o);
    if (immediate) {
      Object::DestroyImmediate(p);
      EXPECT_FALSE(ref) << "null at once";
      EXPECT_NE(static_cast<Probe*>(p), o->GetComponent<Probe>());
    } else {
      // Called between frames, this waits for the end of the next Step. The component still gets
      // one Update in it, against none after DestroyImmediate.
      Object::Destroy(p);
      EXPECT_TRUE(ref) << "alive until the end of the frame";
      EXPECT_FALSE(r.Has("p.OnDestroy"));
    }
    d.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(objectRef);
    EXPECT_EQ(other, o->GetComponent<Probe>());
    EXPECT_EQ(1u, o->GetComponents<Probe>().size());
    EXPECT_TRUE(r.Has("p.OnDisable"));
    EXPECT_EQ(1, r.Count("p.OnDestroy"));
    EXPECT_FALSE(r.Has("other.OnDestroy"));
    EXPECT_EQ(immediate ? 0 : 1, r.Count("p.Update")) << "a deferred destroy lets the frame finish";
  }
}

TEST(ObjectTransform, LocalEulerXAndYAreKeptBesideTheDrawnTurn) {
  engine::Engine e;
  engine::Object* o = engine::Object::Create("o");
  o->SetLocalEulerAngles({10, 20, 30});
  EXPECT_EQ(30, o->localRotation()) << "z is the drawn turn";
  // Writes z alone; the 10 and 20 set before are kept.
  o->SetLocalRotation(45);
  const engine::Vec3 euler = o->localEulerAngles();
  EXPECT_EQ(10, euler.x);
  EXPECT_EQ(20, euler.y);
  EXPECT_EQ(45, euler.z);
}

namespace {
class Hearing final : public engine::Component {
 public:
  void On(int v) { heard += v; }
  int heard = 0;
};
}  // namespace

// A long-lived event outlives many scene loads: the handlers of objects destroyed without
// removing theirs are skipped, and dropped at the next subscription, so the event stays small.
TEST(Object, AnEventDropsTheHandlersOfDestroyedObjectsAtTheNextSubscription) {
  engine::Engine engine;
  engine::Event<int> lasting;
  for (int load = 0; load < 50; ++load) {
    engine::Object* o = engine::Object::Create("Listener");
    lasting.Add(o->AddComponent<Hearing>(), &Hearing::On);
    engine::Object::DestroyImmediate(o);
  }
  // Each Add drops the dead handlers of earlier loads, so after 50 loads at most the last one is
  // left.
  EXPECT_LE(lasting.Count(), 1u);
  engine::Object* alive = engine::Object::Create("Alive");
  Hearing* h = alive->AddComponent<Hearing>();
  lasting.Add(h, &Hearing::On);
  // The Add before this one has dropped the last dead handler. This lambda is tied to no object
  // and counts beside the live one.
  lasting.Add([](int) {});
  EXPECT_EQ(lasting.Count(), 2u) << "the live handler and the plain one";
  lasting.Raise(3);
  EXPECT_EQ(h->heard, 3);
}
