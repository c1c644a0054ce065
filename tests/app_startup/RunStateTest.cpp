// What one run of the engine sets must not leak into the next: a test that builds its own Engine
// starts from the defaults without resetting anything by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/MemorySettings.h"
#include "engine/storage/StoredSettings.h"

namespace {

// Serves as a marker: the test later looks for this type, not for its bytes.
class FixedSecure final : public engine::SecureRandom {
 public:
  void Fill(std::span<uint8_t> out) override {
    for (auto& b : out) b = 7;
  }
};

// Read back while the first engine is alive; draw and hasKey show that the changes had taken hold
// before the test checks that they are gone.
struct Firsts {
  uint32_t draw;
  bool hasKey;
  std::string dataPath;
  engine::Clock* clock;
  engine::HttpClient* http;
};

// Everything a run may change, changed.
Firsts ChangeEverything() {
  // The script holds the single value 42, and the draw in the return statement takes it.
  engine::Random::SetSource(std::make_unique<engine::ScriptedSource>(std::vector<uint32_t>{42}));
  engine::SecureRandom::SetCurrent(std::make_unique<FixedSecure>());
  // Starts at the zero time point, which the later check relies on to tell this clock from a real
  // one.
  engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(engine::Clock::TimePoint{}));
  engine::SetSettings(std::make_unique<engine::MemorySettings>());
  engine::Settings().SetInt("left-behind", 1);
  engine::Application::SetPersistentDataPath("/tmp/left-behind");
  engine::SetHttp(
      std::make_unique<engine::HttpClient>(std::make_unique<engine::FakeHttpTransport>()));
  return {engine::Random::NextUInt(), engine::Settings().HasKey("left-behind"),
          engine::Application::persistentDataPath(), &engine::Clock::Current(), &engine::Http()};
}

}  // namespace

TEST(RunState, ANewEngineStartsFromTheDefaults) {
  Firsts first;
  {
    engine::Engine run;
    first = ChangeEverything();
    EXPECT_EQ(first.draw, 42u);
    EXPECT_TRUE(first.hasKey);
  }
  engine::Engine next;
  // A second source with the same seed must give the same first number, which holds only if
  // nothing was drawn from the new engine's source before.
  engine::SeededSource seeded(0x5eed);
  EXPECT_EQ(engine::Random::NextUInt(), seeded.Next()) << "the seeded default source is back";
  EXPECT_EQ(dynamic_cast<FixedSecure*>(&engine::SecureRandom::Current()), nullptr);
  EXPECT_EQ(dynamic_cast<engine::ManualClock*>(&engine::Clock::Current()), nullptr);
  // The manual clock stood at zero, so any time more than an hour past it comes from another
  // clock.
  EXPECT_GT(engine::Clock::Current().UtcNow(), engine::Clock::TimePoint{} + std::chrono::hours(1));
  EXPECT_FALSE(engine::Settings().HasKey("left-behind"));
  // The default store has the same type as the one left behind, so the type alone proves nothing;
  // the missing key above shows that it is a new one.
  EXPECT_NE(dynamic_cast<engine::MemorySettings*>(&engine::Settings()), nullptr);
  EXPECT_EQ(engine::Application::persistentDataPath(), "");
  EXPECT_EQ(dynamic_cast<engine::FakeHttpTransport*>(&engine::Http().transport()), nullptr);
}

// A service torn down last may still read the store: it gets one, never a dangling one.
TEST(RunState, ClosingAnEngineClosesItsStoreAtTheEnd) {
  // Only the destructor matters here: reads give back the default passed in, writes are dropped,
  // and destruction sets the flag.
  struct Closing final : engine::StoredSettings {
    explicit Closing(bool& closed) : closed_(closed) {}
    ~Closing() override { closed_ = true; }
    bool HasKey(std::string_view) const override { return false; }
    int GetInt(std::string_view, int d) const override { return d; }
    float GetFloat(std::string_view, float d) const override { return d; }
    std::string GetString(std::string_view, std::string d) const override { return d; }
    void SetInt(std::string_view, int) override {}
    void SetFloat(std::string_view, float) override {}
    void SetString(std::string_view, std::string_view) override {}
    void DeleteKey(std::string_view) override {}
    void DeleteAll() override {}
    bool Save() override { return true; }
    // Refers to the test's local flag, which is declared outside the engine's scope and so
    // outlives the store that writes to it.
    bool& closed_;
  };
  bool closed = false;
  {
    engine::Engine run;
    engine::SetSettings(std::make_unique<Closing>(closed));
    // Installing the store must not close it; the flag may only change once the engine's scope
    // ends.
    EXPECT_FALSE(closed);
  }
  EXPECT_TRUE(closed) << "the run's store is closed (and so committed) with its engine";
}
