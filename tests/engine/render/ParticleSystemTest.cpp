/*
 * Drives particle systems with a headless driver that advances the engine by a fixed time step, so
 * the number of steps decides how much time has passed. MakeFx builds a system with known ranges,
 * and the tests then check emission, movement, death, the end of one-shot runs and the particle
 * limit. Seeding Random makes the random picks repeat.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

namespace {
engine::ParticleSystem* MakeFx(engine::Object*& obj) {
  obj = engine::Object::Create("fx");
  obj->SetPosition({1, 2, 3});
  auto* ps = obj->AddComponent<engine::ParticleSystem>();
  auto& s = ps->settings();
  // Off by default here so that a test decides when emission begins; the one-shot test turns it
  // back on before its first step.
  s.playOnAwake = false;
  s.lifetimeMin = 0.5f;
  s.lifetimeMax = 1.0f;
  s.speedMin = 1;
  s.speedMax = 2;
  s.emissionRate = 10;
  return ps;
}
}  // namespace

TEST(ParticleSystem, EmitsOnEngineTimeAndLetsParticlesDieOut) {
  engine::Engine e;
  engine::HeadlessDriver d(e, 0.1);
  engine::Random::InitState(7);
  engine::Object* obj = nullptr;
  auto* ps = MakeFx(obj);
  d.Step();
  EXPECT_FALSE(ps->isPlaying()) << "playOnAwake off";
  EXPECT_EQ(0u, ps->particleCount());

  ps->Emit(5);
  ASSERT_EQ(5u, ps->particleCount()) << "Emit works while not playing";
  for (const auto& p : ps->particles()) {
    EXPECT_EQ(engine::Vec3(1, 2, 3), p.position);
    const float speed = p.velocity.Length();
    EXPECT_GE(speed, 1 - 1e-4f);
    EXPECT_LE(speed, 2 + 1e-4f);
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.0f);
  }
  const engine::Vec3 v0 = ps->particles()[0].velocity;
  d.Step();
  EXPECT_NEAR(1 + v0.x * 0.1f, ps->particles()[0].position.x, 1e-4f) << "moves by velocity x dt";
  // Together with the step before, this makes 1.1 s, just past the longest lifetime of 1.0 s.
  d.Step(10);
  EXPECT_EQ(0u, ps->particleCount()) << "all lifetimes over after 1.1 s";

  ps->Play();
  d.Step(10);  // 1 s at 10 per second
  EXPECT_TRUE(ps->isPlaying());
  // About 10 particles are emitted in this second. Each lives at least 0.5 s, so those of the last
  // half second must remain, which gives the lower limit of 5.
  EXPECT_GE(ps->particleCount(), 5u);
  EXPECT_LE(ps->particleCount(), 10u);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  const size_t left = ps->particleCount();
  EXPECT_GT(left, 0u) << "Stop leaves the living particles";
  d.Step();
  EXPECT_LE(ps->particleCount(), left) << "and emits no more";
  ps->Clear();
  EXPECT_EQ(0u, ps->particleCount());
}

TEST(ParticleSystem, SeededRunsRepeatAndOneShotSystemsEnd) {
  auto run = [] {
    engine::Engine e;
    engine::HeadlessDriver d(e, 0.05);
    engine::Random::InitState(99);
    engine::Object* obj = nullptr;
    auto* ps = MakeFx(obj);
    ps->settings().loop = false;
    ps->settings().duration = 0.5f;
    ps->settings().playOnAwake = true;
    std::vector<float> xs;
    d.Step();  // Start plays it
    EXPECT_TRUE(ps->isPlaying());
    // Brings the run to 0.55 s, past the duration of 0.5 s but short of the time the youngest
    // particles need to die.
    d.Step(10);
    for (const auto& p : ps->particles()) xs.push_back(p.position.x);
    EXPECT_TRUE(ps->isPlaying()) << "duration over, particles still alive";
    EXPECT_FALSE(ps->isEmitting());
    // Another 1.5 s outlasts the longest lifetime of 1.0 s.
    d.Step(30);
    EXPECT_FALSE(ps->isPlaying()) << "ends once the last particle has died";
    EXPECT_EQ(0u, ps->particleCount());
    return xs;
  };
  const auto a = run();
  const auto b = run();
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

TEST(ParticleSystem, AHugeEmissionRateFillsTheSystemAndNoMore) {
  engine::Engine e;
  engine::HeadlessDriver d(e, 0.1);
  engine::Object* obj = nullptr;
  auto* ps = MakeFx(obj);
  ps->settings().maxParticles = 50;
  ps->settings().emissionRate = 1e30f;  // owed particles far beyond int
  ps->Play();
  // Each step owes 1e30 x 0.1 = 1e29 particles, so the count has to be limited before it is turned
  // into an int.
  d.Step(2);
  EXPECT_EQ(50u, ps->particleCount());
  ps->Emit(1'000'000'000);
  EXPECT_EQ(50u, ps->particleCount());
}
