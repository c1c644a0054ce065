/*
 * Plants unreadable profiles in the settings before the game boots and checks that the old value
 * is copied to a ".bad" key, with its type, before anything else is written. The parameterized
 * suite runs over a store that records the order of writes, which is how it proves that the copy
 * comes first and is flushed at once. The plain tests cover the choice of a free key and a profile
 * that needs no copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/MemorySettings.h"
#include "progression/Player.h"
#include "progression/PlayerSettingsManager.h"
#include "tests/app_startup/StartupFixture.h"

namespace {

// In-memory settings that write down every write and flush in order.
class RecordingSettings final : public engine::StoredSettings {
 public:
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  int GetInt(std::string_view key, int d = 0) const override { return inner.GetInt(key, d); }
  float GetFloat(std::string_view key, float d = 0) const override {
    return inner.GetFloat(key, d);
  }
  std::string GetString(std::string_view key, std::string d = "") const override {
    return inner.GetString(key, std::move(d));
  }
  void SetInt(std::string_view key, int v) override {
    Note(key, [&] { inner.SetInt(key, v); });
  }
  void SetFloat(std::string_view key, float v) override {
    Note(key, [&] { inner.SetFloat(key, v); });
  }
  void SetString(std::string_view key, std::string_view v) override {
    Note(key, [&] { inner.SetString(key, v); });
  }
  // Deletions are forwarded without a note, so positions in writes count sets and flushes only.
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  void DeleteAll() override { inner.DeleteAll(); }
  bool Save() override {
    // The flush goes into the same list as the keys, so a test can see exactly which write it
    // follows.
    writes.push_back("Save");
    return true;
  }

  // Public so that a case can plant its value here directly; through the outer setters the
  // planting itself would become writes[0].
  engine::MemorySettings inner;
  std::vector<std::string> writes;

 private:
  // The lambdas passed in capture their arguments by reference, which holds because write runs
  // before Note returns.
  void Note(std::string_view key, const std::function<void()>& write) {
    writes.push_back(std::string(key));
    write();
  }
};

// One kind of damage: plant stores it, kept tells whether the copy has the same type and value,
// and problem is the reason expected in the log.
struct DamagedCase {
  const char* name;
  std::function<void(engine::StoredSettings&)> plant;
  std::function<bool(const engine::StoredSettings&)> kept;
  const char* problem;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedProfileKept : public StartupFixture,
                           public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedProfileKept, BeforeAnythingIsWritten) {
  const DamagedCase& c = GetParam();
  auto owned = std::make_unique<RecordingSettings>();
  // The reference stays good after the move below, because only the pointer changes hands, not the
  // object.
  RecordingSettings& store = *owned;
  c.plant(store.inner);
  engine::SetSettings(std::move(owned));
  RegisterGameScenes(engine);
  engine.LoadSceneNow("Boot");
  driver.Step();
  ASSERT_TRUE(App::IsCreated());
  ASSERT_GE(store.writes.size(), 2u);
  EXPECT_EQ(store.writes[0], "profile-v12-00.bad") << "the copy is the first write";
  EXPECT_EQ(store.writes[1], "Save") << "and it is made durable at once";
  EXPECT_TRUE(c.kept(store));
  EXPECT_TRUE(log.sink().Contains(std::string("Failed to read 'profile-v12-00': ") + c.problem +
                                  "; kept it as 'profile-v12-00.bad' and starting a new profile"));
  App::Instance().Player()->Save();  // the new profile goes over the damaged one
  // Checked again because the save above has just written over the original key; the copy must not
  // change with it.
  EXPECT_TRUE(c.kept(store));
  EXPECT_EQ(store.GetString(Player::kProfileKey).substr(0, 1), "{");
}

// The case name becomes the test name's suffix, so it must be unique and made of letters, digits
// or underscores. The defaults in the kept checks differ from the planted values, so a missing
// copy fails: the integer case reads -1, not 41.
INSTANTIATE_TEST_SUITE_P(
    Profiles, DamagedProfileKept,
    ::testing::Values(
        DamagedCase{
            "NotJson", [](auto& s) { s.SetString(Player::kProfileKey, R"({"Loots":{"lootCoin")"); },
            [](const auto& s) {
              return s.GetString("profile-v12-00.bad", "<none>") == R"({"Loots":{"lootCoin")";
            },
            "not valid JSON"},
        DamagedCase{
            "JsonList", [](auto& s) { s.SetString(Player::kProfileKey, "[1,2]"); },
            [](const auto& s) { return s.GetString("profile-v12-00.bad", "<none>") == "[1,2]"; },
            "not a JSON object"},
        DamagedCase{"Integer", [](auto& s) { s.SetInt(Player::kProfileKey, 41); },
                    [](const auto& s) { return s.GetInt("profile-v12-00.bad", -1) == 41; },
                    "not a text"},
        DamagedCase{"Float", [](auto& s) { s.SetFloat(Player::kProfileKey, 2.5f); },
                    [](const auto& s) { return s.GetFloat("profile-v12-00.bad", -1) == 2.5f; },
                    "not a text"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

using DamagedProfileTest = StartupFixture;

// With ".bad" and ".bad-2" taken, the damaged text "third" must land in ".bad-3" and leave the two
// older copies as they were.
TEST_F(DamagedProfileTest, EachDamagedProfileGetsAKeyOfItsOwn) {
  engine::Settings().SetString("profile-v12-00.bad", "first");
  engine::Settings().SetString("profile-v12-00.bad-2", "second");
  engine::Settings().SetString(Player::kProfileKey, "third");
  RegisterGameScenes(engine);
  engine.LoadSceneNow("Boot");
  driver.Step();
  EXPECT_EQ(engine::Settings().GetString("profile-v12-00.bad"), "first");
  EXPECT_EQ(engine::Settings().GetString("profile-v12-00.bad-2"), "second");
  EXPECT_EQ(engine::Settings().GetString("profile-v12-00.bad-3"), "third");
  EXPECT_TRUE(log.sink().ContainsSubstring("kept it as 'profile-v12-00.bad-3'"));
}

TEST_F(DamagedProfileTest, AHealthyProfileKeepsNothingAside) {
  engine::Settings().SetString(Player::kProfileKey, R"({"Settings":{"bs":true}})");
  RegisterGameScenes(engine);
  engine.LoadSceneNow("Boot");
  driver.Step();
  EXPECT_FALSE(engine::Settings().HasKey("profile-v12-00.bad"));
  // Reading the stored "bs" value back ties the test to the profile really being loaded, not just
  // to the absence of a copy.
  EXPECT_TRUE(App::Instance().Player()->SettingsManager().BatterySavingEnabled());
  EXPECT_FALSE(log.sink().ContainsSubstring("kept it as"));
}

}  // namespace
