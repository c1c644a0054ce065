// The stored-settings wrapper on a real SQLite file, and the hide list.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/core/Object.h"
#include "engine/platform/CredentialStore.h"
#include "engine/storage/SqliteSettings.h"
#include "engine/storage/StoredSettings.h"
#include "shell/framework/HideGo.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/Util.h"

using engine::testing_support::TempFolder;

namespace {

// Runs a check when a given line is logged: the store as the wipe is about to begin.
class LineHook final : public engine::LogSink {
 public:
  std::vector<std::string> lines;
  std::map<std::string, std::function<void()>> on;
  void Write(engine::LogLevel, std::string_view text) override {
    lines.emplace_back(text);
    // The line is recorded first, then the check runs inside the logging call itself, so it sees
    // the store exactly as it is when the line is written. The key must equal the whole text of
    // the line.
    if (auto it = on.find(std::string(text)); it != on.end()) it->second();
  }
};

// Puts a file-backed store in place of the current one, so that a test can ask what has reached
// the file and not just what the running store answers.
class PlayerPrefs : public ShellTest {
 protected:
  PlayerPrefs() {
    engine::SetSettings(std::make_unique<engine::SqliteSettings>("rb-test", folder.path()));
  }
  ~PlayerPrefs() override { engine::SetSettings(nullptr); }  // closed before its folder goes
  // Every key of the file, through a store of its own.
  std::map<std::string, bool> Reopened(const std::vector<std::string>& keys) const {
    // A second store on the same name and folder: it knows a key only if the first one has already
    // written it out.
    engine::SqliteSettings again("rb-test", folder.path());
    std::map<std::string, bool> has;
    for (const std::string& key : keys) has[key] = again.HasKey(key);
    return has;
  }
  TempFolder folder;
};

const std::vector<std::string> kAllKeys = {"coins",  "vol",     "name",   "coinsa@b",
                                           "vola@b", "namea@b", "direct", "directa@b"};

// The shell's keys and their per-account copies through the wrapper, one key only straight to
// the store.
void WriteAccountKeys() {
  PlayerPrefsMgr::SetInt("coins", 5);
  PlayerPrefsMgr::SetFloat("vol", 0.5f);
  PlayerPrefsMgr::SetString("name", "x");
  // These writes go past the wrapper, so the wrapper's registries hold just coins, vol and name.
  // The account copies can then be found by the delete pass only by joining a registered key and
  // the mail, as "coins" + "a@b" = "coinsa@b".
  engine::StoredSettings& s = engine::Settings();
  s.SetInt("coinsa@b", 1);
  s.SetFloat("vola@b", 1);
  s.SetString("namea@b", "1");
  s.SetInt("direct", 7);
  s.SetInt("directa@b", 7);
  // Without this the file could lack the keys, and their absence after a wipe would prove nothing.
  PlayerPrefsMgr::Save();
}

}  // namespace

TEST_F(PlayerPrefs, DeleteAccountDeletesEveryRegisteredKeyWithTheMailThenWipesAndQuits) {
  WriteAccountKeys();
  // The password lives in the credential store, not in the settings file, so wiping the settings
  // alone would leave it behind.
  engine::Credentials().Set("user_last_password", "secret1");
  auto hook = std::make_shared<LineHook>();
  std::map<std::string, bool> atWipe;
  // The second log line falls between the per-key pass and the wipe. It is the one moment when the
  // two can be told apart, as afterwards every key is gone either way.
  hook->on["zqx 清除全部数据"] = [&] {
    for (const std::string& key : kAllKeys) atWipe[key] = engine::Settings().HasKey(key);
  };
  std::shared_ptr<engine::LogSink> old = engine::Log::SetSink(hook);
  PlayerPrefsMgr::DeleteAccount("a@b");
  // Puts the previous sink back before the checks, so nothing logged later reaches the hook, whose
  // check refers to local variables of this test.
  engine::Log::SetSink(old);

  EXPECT_EQ((std::vector<std::string>{"zqx 删除账号", "zqx 清除全部数据"}), hook->lines);
  // With the mail "a@b" the pass removes the three joined keys and leaves the plain ones.
  // "directa@b" stays because "direct" was not registered, which shows that the pass walks the
  // registries and does not search the store for keys ending in the mail.
  const std::map<std::string, bool> want = {
      {"coins", true},   {"vol", true},      {"name", true},   {"coinsa@b", false},
      {"vola@b", false}, {"namea@b", false}, {"direct", true}, {"directa@b", true},
  };
  EXPECT_EQ(want, atWipe) << "the per-key pass, before the wipe";
  EXPECT_TRUE(engine.quitRequested());
  for (const auto& [key, has] : Reopened(kAllKeys)) EXPECT_FALSE(has) << key << " after the wipe";
  EXPECT_EQ(engine::Credentials().Get("user_last_password"), std::nullopt) << "the password too";
}

// An empty mail adds nothing to a key, so "coins" + "" is "coins" itself: the pass now deletes the
// plain keys and leaves "coinsa@b" to the wipe.
TEST_F(PlayerPrefs, DeleteAccountWithoutAMailDeletesTheKeysThemselves) {
  WriteAccountKeys();
  auto hook = std::make_shared<LineHook>();
  std::map<std::string, bool> atWipe;
  hook->on["zqx 清除全部数据"] = [&] {
    for (const std::string& key : {"coins", "vol", "name", "coinsa@b", "direct"})
      atWipe[key] = engine::Settings().HasKey(key);
  };
  std::shared_ptr<engine::LogSink> old = engine::Log::SetSink(hook);
  PlayerPrefsMgr::DeleteAccount("");
  engine::Log::SetSink(old);
  const std::map<std::string, bool> want = {
      {"coins", false}, {"vol", false}, {"name", false}, {"coinsa@b", true}, {"direct", true}};
  EXPECT_EQ(want, atWipe);
  for (const auto& [key, has] : Reopened(kAllKeys)) EXPECT_FALSE(has) << key;
}

TEST_F(PlayerPrefs, DebugLinesOnlyWhileTheShellsLogIsOn) {
  WriteAccountKeys();
  // Switches off the log lines alone; the deletion, the wipe and the quit request must not depend
  // on it.
  Util::SetIsLog(false);
  PlayerPrefsMgr::DeleteAccount("a@b");
  EXPECT_TRUE(log.entries().empty()) << AllLines();
  EXPECT_TRUE(engine.quitRequested());
  for (const auto& [key, has] : Reopened(kAllKeys)) EXPECT_FALSE(has) << key;
}

TEST_F(PlayerPrefs, DeleteKeyForgetsTheKeyAndIsDurableAtOnce) {
  PlayerPrefsMgr::SetInt("k", 1);
  PlayerPrefsMgr::SetString("k", "text");  // the same key as a text: both registries
  PlayerPrefsMgr::Save();
  // The registries are kept per type, so one key written as two types has an entry in each, and
  // DeleteKey has to clear both.
  ASSERT_EQ(1u, PlayerPrefsMgr::intKey().size());
  ASSERT_EQ(1u, PlayerPrefsMgr::strKey().size());
  EXPECT_TRUE(Reopened({"k"})["k"]);

  PlayerPrefsMgr::DeleteKey("k");
  EXPECT_TRUE(PlayerPrefsMgr::intKey().empty());
  EXPECT_TRUE(PlayerPrefsMgr::strKey().empty());
  EXPECT_FALSE(PlayerPrefsMgr::HasKey("k"));
  // No Save call comes between the deletion and this check: DeleteKey must write to the file by
  // itself.
  EXPECT_FALSE(Reopened({"k"})["k"]) << "another store of the file no longer finds it";
}

TEST_F(PlayerPrefs, RegistriesKeepTheFirstWriteInOrderAndStartEmptyEachRun) {
  PlayerPrefsMgr::SignInSuccessUpdateKey();  // nothing registered yet: nothing happens
  EXPECT_TRUE(PlayerPrefsMgr::intKey().empty());
  EXPECT_FALSE(PlayerPrefsMgr::HasKey("b"));

  PlayerPrefsMgr::SetInt("b", 1);
  PlayerPrefsMgr::SetInt("a", 2);
  PlayerPrefsMgr::SetInt("b", 3);
  PlayerPrefsMgr::SetFloat("f", 1.5f);
  // The second write of "b" neither moves its entry nor updates it: the registry keeps {"b", 1} in
  // first place while the store answers 3. Registry values are therefore first writes, not current
  // ones.
  const PlayerPrefsMgr::Registry<int> want = {{"b", 1}, {"a", 2}};
  EXPECT_EQ(want, PlayerPrefsMgr::intKey());
  EXPECT_EQ(3, PlayerPrefsMgr::GetInt("b"));
  EXPECT_EQ(7, PlayerPrefsMgr::GetInt("none", 7));
  EXPECT_EQ("d", PlayerPrefsMgr::GetString("none", "d"));
  EXPECT_FLOAT_EQ(1.5f, PlayerPrefsMgr::GetFloat("f"));
}

// The sign-in pass walks the registries, which can be out of step with the store. It must go by
// what the store holds now, in both presence and type.
TEST_F(PlayerPrefs, SignInRewritesTheKeysButNeverChangesAStoredValue) {
  PlayerPrefsMgr::SetInt("n", 4);
  PlayerPrefsMgr::SetFloat("f", 2.5f);
  PlayerPrefsMgr::SetInt("both", 1);
  PlayerPrefsMgr::SetString("both", "kept");  // now a text, still in the int registry
  PlayerPrefsMgr::SetString("gone", "x");
  // The registry still lists "gone" after this, so a pass that rewrote each entry blindly would
  // bring the key back.
  engine::Settings().DeleteKey("gone");  // deleted behind the wrapper's back
  PlayerPrefsMgr::SignInSuccessUpdateKey();
  EXPECT_EQ(4, PlayerPrefsMgr::GetInt("n"));
  EXPECT_FLOAT_EQ(2.5f, PlayerPrefsMgr::GetFloat("f"));
  EXPECT_EQ("kept", PlayerPrefsMgr::GetString("both")) << "not overwritten as an int 0";
  EXPECT_FALSE(PlayerPrefsMgr::HasKey("gone")) << "not made again";
}

TEST_F(ShellTest, HideListHidesAndShowsItsLiveObjectsAndTheLastOneIsTheInstance) {
  EXPECT_EQ(nullptr, HideGo::Instance());
  auto* first = engine::Object::Create("first")->AddComponent<HideGo>();
  auto* hide = engine::Object::Create("hide")->AddComponent<HideGo>();
  EXPECT_EQ(hide, HideGo::Instance()) << "the last one created";
  engine::Object* a = engine::Object::Create("a");
  engine::Object* b = engine::Object::Create("b");
  engine::Object* gone = engine::Object::Create("gone");
  // The list holds references, not bare pointers, so an entry can outlive its object. The
  // destroyed one sits between the two live ones, so "b" changing shows that the loop goes on past
  // it.
  hide->list = {a->ref(), gone->ref(), b->ref()};
  engine::Object::DestroyImmediate(gone);
  hide->Hide();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  hide->Show();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  first->Hide();  // no list: nothing
  engine::Object::DestroyImmediate(&hide->gameObject());
  // "first" is still alive here, yet the instance does not fall back to it: destroying the latest
  // one leaves none.
  EXPECT_EQ(nullptr, HideGo::Instance());
}
