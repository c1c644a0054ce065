/*
 * Exercises the lifetime of two singleton bases against a headless engine: when an instance
 * appears, how often Init runs, and what ends it. Small singleton classes count their Init calls
 * in static fields, and the fixture zeroes those counters and gives each test its own engine and
 * driver. The plain base returns a reference and builds its object on demand, while the prefab
 * base returns a pointer that may be null and relies on a placed component or a resource template.
 * Whether an old object is really gone is checked after driver.Step() has run a frame.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/MonoPrefabSingleton.h"
#include "foundation/MonoSingleton.h"

// At global scope like the game's own singletons: their objects are named after the bare type.
class CountingSingleton final : public MonoSingleton<CountingSingleton> {
 public:
  static inline int inits = 0;
  void Init() override { ++inits; }
};

// Two singletons whose set-ups read each other, as the monster and reward tables do.
class PartnerB;
class PartnerA final : public MonoSingleton<PartnerA> {
 public:
  // Defined further down, because PartnerB::Instance() needs PartnerB to be a complete class.
  void Init() override;
  PartnerB* partner = nullptr;
  PartnerA* selfSeen = nullptr;
};
class PartnerB final : public MonoSingleton<PartnerB> {
 public:
  void Init() override { partner = &PartnerA::Instance(); }
  PartnerA* partner = nullptr;
};
void PartnerA::Init() {
  partner = &PartnerB::Instance();
  // Runs while the outer PartnerA::Instance() call is still in progress, so it must return this
  // object and not start another.
  selfSeen = &PartnerA::Instance();
}

class KeptSingleton final : public MonoSingleton<KeptSingleton> {
 public:
  static inline int inits = 0;
  void Init() override {
    ++inits;
    // Done in Init, so the object is already marked to outlive scene loads when Instance() returns
    // it.
    engine::Object::DontDestroyOnLoad(&gameObject());
  }
};

class PlacedSingleton final : public MonoPrefabSingleton<PlacedSingleton> {
 public:
  static inline int inits = 0;
  void Init() override { ++inits; }
};

namespace {

class MonoSingletonTest : public ::testing::Test {
 protected:
  MonoSingletonTest() {
    // The counters are static and outlive a test, so without these resets a test would start from
    // an earlier one's count.
    CountingSingleton::inits = 0;
    KeptSingleton::inits = 0;
    PlacedSingleton::inits = 0;
    engine.RegisterScene("Other", [] {});
  }
  engine::Engine engine;
  // Declared after the engine it refers to, so it is built later and torn down earlier.
  engine::HeadlessDriver driver{engine};
};

TEST_F(MonoSingletonTest, InstanceCreatesOneNamedObjectAndInitsOnce) {
  EXPECT_FALSE(CountingSingleton::IsCreated());
  // Create() builds nothing here: it gives null before the first Instance() and the existing
  // instance afterwards.
  EXPECT_EQ(CountingSingleton::Create(), nullptr);
  CountingSingleton& first = CountingSingleton::Instance();
  CountingSingleton& second = CountingSingleton::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(CountingSingleton::inits, 1);
  EXPECT_EQ(first.gameObject().name(), "CountingSingleton");
  EXPECT_TRUE(CountingSingleton::IsCreated());
  EXPECT_EQ(CountingSingleton::Create(), &first);
}

TEST_F(MonoSingletonTest, SecondComponentStaysUnregistered) {
  CountingSingleton& first = CountingSingleton::Instance();
  auto* second = engine::Object::Create("Elsewhere")->AddComponent<CountingSingleton>();
  EXPECT_NE(second, &first);
  EXPECT_EQ(&CountingSingleton::Instance(), &first);
  // Still 1, because Init goes with becoming the instance and the second component did not become
  // it.
  EXPECT_EQ(CountingSingleton::inits, 1);
  // Destroying the stray one must not unregister the real one.
  second->Destroy();
  EXPECT_EQ(&CountingSingleton::Instance(), &first);
}

TEST_F(MonoSingletonTest, ComponentAddedFirstBecomesTheInstance) {
  auto* placed = engine::Object::Create("Placed")->AddComponent<CountingSingleton>();
  EXPECT_EQ(&CountingSingleton::Instance(), placed);
  EXPECT_EQ(CountingSingleton::inits, 1);
}

TEST_F(MonoSingletonTest, DestroyThenInstanceBuildsAFreshOne) {
  CountingSingleton& first = CountingSingleton::Instance();
  engine::Ref<CountingSingleton> old(&first);
  first.Destroy();
  EXPECT_FALSE(CountingSingleton::IsCreated());
  CountingSingleton& fresh = CountingSingleton::Instance();
  // The destroyed object stays until the frame ends, so both exist here and their addresses must
  // differ.
  EXPECT_NE(&fresh, &first);
  EXPECT_EQ(CountingSingleton::inits, 2);
  driver.Step();
  EXPECT_EQ(old, nullptr) << "the old object goes at the end of the frame";
  EXPECT_EQ(&CountingSingleton::Instance(), &fresh);
}

TEST_F(MonoSingletonTest, SceneLoadTakesItUnlessKept) {
  CountingSingleton& first = CountingSingleton::Instance();
  engine::Ref<CountingSingleton> old(&first);
  KeptSingleton& kept = KeptSingleton::Instance();
  engine.LoadScene("Other");
  driver.Step();
  EXPECT_EQ(old, nullptr);
  EXPECT_FALSE(CountingSingleton::IsCreated());
  // The load took the first object, so this builds another and moves the counter from 1 to 2.
  CountingSingleton::Instance();
  EXPECT_EQ(CountingSingleton::inits, 2);
  EXPECT_EQ(&KeptSingleton::Instance(), &kept);
  EXPECT_EQ(KeptSingleton::inits, 1);
}

TEST_F(MonoSingletonTest, InitReadingInstanceGetsTheObjectBeingInitialised) {
  // The chain is A's Init, B's Init, then A's Instance() again, which has to answer with the A
  // still being set up.
  PartnerA& a = PartnerA::Instance();
  ASSERT_NE(a.partner, nullptr);
  EXPECT_EQ(a.partner->partner, &a);
  EXPECT_EQ(a.selfSeen, &a);
  EXPECT_EQ(&PartnerB::Instance(), a.partner);
  EXPECT_EQ(engine.objectCount(), 2u) << "no third object from a re-entrant read";
}

TEST_F(MonoSingletonTest, QuitClearsTheInstance) {
  CountingSingleton::Instance();
  engine.Shutdown();
  EXPECT_FALSE(CountingSingleton::IsCreated());
}

TEST_F(MonoSingletonTest, PrefabSingletonFindsThePlacedObjectOnWake) {
  engine::Object* placed = engine::Object::Create("PlacedSingleton");
  auto* component = placed->AddComponent<PlacedSingleton>();
  EXPECT_EQ(PlacedSingleton::Instance(), component);
  EXPECT_EQ(PlacedSingleton::inits, 1);
}

TEST_F(MonoSingletonTest, PrefabSingletonPlacedUnderAnotherNameRegistersItselfAndMakesNoCopy) {
  int built = 0;
  engine::Resources::RegisterTemplate("PlacedSingleton", [&built](engine::Object& root) {
    ++built;
    root.AddComponent<PlacedSingleton>();
  });
  auto* placed = engine::Object::Create("Shop")->AddComponent<PlacedSingleton>();
  auto* second = engine::Object::Create("Other")->AddComponent<PlacedSingleton>();
  PlacedSingleton* instance = PlacedSingleton::Instance();
  // The template refers to the local variable built, so it is removed before the test returns.
  engine::Resources::ClearTemplates();
  EXPECT_EQ(instance, placed);
  EXPECT_NE(instance, second);
  EXPECT_EQ(built, 0) << "a live placed instance needs no template copy";
  EXPECT_EQ(PlacedSingleton::inits, 1);
}

TEST_F(MonoSingletonTest, PrefabSingletonComesFromTheTemplateOnce) {
  engine::Resources::RegisterTemplate(
      "PlacedSingleton", [](engine::Object& root) { root.AddComponent<PlacedSingleton>(); });
  PlacedSingleton* made = PlacedSingleton::Instance();
  // Cleared before the ASSERT below, which on failure would leave the test at once and skip the
  // clearing.
  engine::Resources::ClearTemplates();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(PlacedSingleton::Instance(), made);
  EXPECT_EQ(PlacedSingleton::inits, 1) << "waking inside the template build must not init twice";
}

TEST_F(MonoSingletonTest, PrefabSingletonWithoutObjectOrTemplateIsNone) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(PlacedSingleton::Instance(), nullptr);
  EXPECT_TRUE(log->ContainsSubstring("Failed to create singleton 'PlacedSingleton'"));
  EXPECT_EQ(PlacedSingleton::inits, 0);
}

}  // namespace
