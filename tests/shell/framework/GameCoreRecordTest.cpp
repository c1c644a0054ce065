// The remote game-core record: which of the stored and built-in records is used, which offers
// are taken, and the starting generation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/storage/StoredSettings.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/SGameCoreAbManager.h"

namespace {

// A minimal record for the manager under test. The three version getters feed its decisions, while
// name takes no part in them and only marks which record came out, so the tests can tell a remote
// record from a built-in one.
struct Core final : ISGameCoreVersion {
  int version = 0, sub = 0, minSub = 0;
  std::string name;
  Core() = default;
  Core(int v, int s, int m, std::string n) : version(v), sub(s), minSub(m), name(std::move(n)) {}
  int GetVersion() const override { return version; }
  int GetSubVersion() const override { return sub; }
  int GetMinSubVersion() const override { return minSub; }
};
// Found by nlohmann through argument-dependent lookup. at() throws when a member is missing or
// when j is not an object, so text such as [1] fails the read instead of giving a record of zeros.
void from_json(const nlohmann::json& j, Core& c) {
  c.version = j.at("v").get<int>();
  c.sub = j.at("sub").get<int>();
  c.minSub = j.at("min").get<int>();
  c.name = j.at("name").get<std::string>();
}
// nlohmann::json keeps its keys sorted, so the text is the same each time and can be compared
// exactly: Json(4, 5, 2, "a") gives {"min":2,"name":"a","sub":5,"v":4}.
std::string Json(int v, int sub, int min, const std::string& name) {
  return nlohmann::json{{"v", v}, {"sub", sub}, {"min", min}, {"name", name}}.dump();
}
std::string Encoded(int v, int sub, int min, const std::string& name) {
  return engine::Base64::Encode(Json(v, sub, min, name));
}
using Manager = SGameCoreAbManager<Core>;

}  // namespace

// With no generation recorded, a remote {1,5,2} beats a built-in {1,3,1}: 5 is above 3, and 3
// reaches the minimum 2. In the fifth row the recorded generation 1 matches the remote record but
// not the built-in one, so the remote is used although its revision is lower and its minimum is 9.
TEST(GameCoreRecord, TheStoredRecordIsUsedOnlyWhenTheRulesAllowIt) {
  struct Case {
    const char* what;
    int play;  // recorded generation, 0 for none
    std::string stored;
    Core builtIn;
    const char* used;
  };
  // clang-format off
  const Case cases[] = {
    {"first start, newer remote revision",   0, Encoded(1, 5, 2, "remote"), {1, 3, 1, "built-in"}, "remote"},
    {"built-in revision as new",             0, Encoded(1, 5, 2, "remote"), {1, 5, 1, "built-in"}, "built-in"},
    {"built-in revision newer",              0, Encoded(1, 5, 2, "remote"), {1, 7, 1, "built-in"}, "built-in"},
    {"built-in below the remote minimum",    0, Encoded(1, 5, 2, "remote"), {1, 1, 1, "built-in"}, "built-in"},
    {"update changed the generation",        1, Encoded(1, 1, 9, "remote"), {2, 9, 1, "built-in"}, "remote"},
    {"remote of another generation",         2, Encoded(3, 5, 2, "remote"), {2, 3, 1, "built-in"}, "built-in"},
    {"nothing stored",                       0, "",                         {1, 3, 1, "built-in"}, "built-in"},
    {"not Base64",                           0, "%%%",                      {1, 3, 1, "built-in"}, "built-in"},
    {"not a record",                         0, engine::Base64::Encode("[1]"), {1, 3, 1, "built-in"}, "built-in"},
    {"null",                                 0, engine::Base64::Encode("null"), {1, 3, 1, "built-in"}, "built-in"},
  };
  // clang-format on
  for (const Case& c : cases) {
    engine::Engine e;
    engine::ScopedLogCapture log;
    if (c.play) engine::Settings().SetInt("PlayCoreDataVersion", c.play);
    engine::Settings().SetString("AbGameCoreData", c.stored);
    // Starts filled, so an empty result shows that the load cleared it.
    std::optional<std::string> origin = "stale";
    const Core used = Manager::LoadFromAbGameCoreData(c.builtIn, origin);
    EXPECT_EQ(c.used, used.name) << c.what;
    const bool remote = std::string(c.used) == "remote";
    EXPECT_EQ(remote, origin.has_value()) << c.what;
    // The quoted name can only be found in decoded JSON, so origin must hold the plain text and
    // not the Base64 form.
    if (remote && origin) EXPECT_NE(std::string::npos, origin->find("\"remote\"")) << c.what;
    // Only these two rows must log a failure. The "null" row falls back to the built-in record
    // without that line.
    const bool broken = c.stored == "%%%" || c.stored == engine::Base64::Encode("[1]");
    EXPECT_EQ(broken, log->ContainsSubstring("Failed to read the game core 'AbGameCoreData'"))
        << c.what;
  }
}

TEST(GameCoreRecord, AnOfferIsTakenOnlyForThePlayersGenerationAndANewerRevision) {
  engine::Engine e;
  const Core cur{1, 3, 1, "cur"};
  std::optional<std::string> origin;
  // No generation recorded yet: the offer's own counts, and nothing is recorded by it.
  Core used = Manager::UpdateAbGameCoreData(cur, Encoded(4, 5, 2, "a"), origin);
  EXPECT_EQ("a", used.name);
  // The caller gets the decoded JSON, while the setting keeps the offer's Base64 text as it came.
  EXPECT_EQ(Json(4, 5, 2, "a"), origin.value_or(""));
  EXPECT_EQ(Encoded(4, 5, 2, "a"), PlayerPrefsMgr::GetString("AbGameCoreData"));
  EXPECT_EQ(0, Manager::GetGameCoreVersion());

  Manager::SaveGameCoreVersion(cur);
  Manager::SaveGameCoreVersion(Core{7, 0, 0, "later"});
  EXPECT_EQ(1, Manager::GetGameCoreVersion()) << "recorded once";

  struct Offer {
    std::string text;
    const char* used;
  };
  // cur has generation 1 and revision 3. Revision 3 is refused because it is not above 3, and
  // minimum 4 because cur does not reach it. The last offer passes with revision 4 and minimum 3,
  // since equalling the minimum is enough.
  const Offer offers[] = {
      {Encoded(2, 9, 1, "other generation"), "cur"},
      {Encoded(1, 3, 1, "same revision"), "cur"},
      {Encoded(1, 9, 4, "minimum above cur"), "cur"},
      {"", "cur"},
      {"not base64!", "cur"},
      {Encoded(1, 4, 3, "taken"), "taken"},
  };
  for (const Offer& o : offers) {
    engine::ScopedLogCapture log;
    // Written anew for each offer, so a refused one can be seen to leave the setting alone.
    PlayerPrefsMgr::SetString("AbGameCoreData", "before");
    used = Manager::UpdateAbGameCoreData(cur, o.text, origin);
    EXPECT_EQ(o.used, used.name) << o.text;
    const bool taken = std::string(o.used) == "taken";
    EXPECT_EQ(taken ? o.text : "before", PlayerPrefsMgr::GetString("AbGameCoreData")) << o.text;
    // On the first refused offer, origin still holds the text of the offer taken above, so this
    // also checks that a refusal empties it.
    EXPECT_EQ(taken, origin.has_value()) << o.text;
  }
}
