// Loading built-in content: resources by kind, UI packages, JSON tables and scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Object.h"
#include "engine/gui/Package.h"
#include "shell/framework/LoadManager.h"
#include "shell/framework/SJsonMeta.h"
#include "shell/framework/SceneHelper.h"
#include "shell/framework/SimpleSceneCallbackImpl.h"

namespace {

class Loading : public ShellTest {
 protected:
  // b is written before a, so the folder test can show that LoadAll gives names in order and not
  // in the order of writing.
  Loading() {
    assets.Write("Tables/b.json", "[1, 2]");
    assets.Write("Tables/a.txt", "alpha");
    assets.Write("UI/Packages/Mini.json",
                 R"({"items": {"Box": {"type": "component", "size": [10, 10]}}})");
    UseOwnResources();
  }
};

struct Pair {
  std::string key;
  // The default of 0 is what a failed read gives back, which the JSON test uses to tell failure
  // from success.
  int value = 0;
};
// at() throws on a missing member, so {"key": "k"} without a value fails as a whole rather than
// giving a half-filled pair.
void from_json(const nlohmann::ordered_json& j, Pair& p) {
  j.at("key").get_to(p.key);
  j.at("value").get_to(p.value);
}

// Records what a scene load tells it; each hook answers as set, and the start hook may hold
// activation back itself.
class RecordingCallback final : public SceneCallback {
 public:
  std::vector<std::string> calls;
  bool startAnswer = false;
  bool endAnswer = false;
  bool holdOnStart = false;
  engine::SceneLoadOperation* operation = nullptr;  // valid until it activates
  // Runs inside the start hook, while the load is still under way, which lets a test try a second
  // load at that moment.
  std::function<void()> onStart;
  void OnSceneLoadFailed(const std::string& log) override { calls.push_back("failed:" + log); }
  bool OnSceneLoadStart(engine::SceneLoadOperation& op) override {
    calls.push_back("start");
    operation = &op;
    if (holdOnStart) op.SetAllowSceneActivation(false);
    if (onStart) onStart();
    return startAnswer;
  }
  bool OnSceneLoadEnd(engine::SceneLoadOperation& op) override {
    // Notes the activation flag as the end hook finds it, so a test can tell whether activation
    // was held back until then.
    calls.push_back("end:" + std::string(op.allowSceneActivation() ? "allowed" : "held"));
    return endAnswer;
  }
};

}  // namespace

TEST_F(Loading, ResourcesByKindAndFolder) {
  // Clips are found by the path they are registered under, so no files are written for them.
  engine::ClipLibrary::Get().Register("Sounds/click");
  engine::ClipLibrary::Get().Register("Sounds/pop");
  TextAssetPtr a = LoadManager::Load<TextAsset>("Tables/a");
  ASSERT_NE(nullptr, a);
  EXPECT_EQ("a", a->name());
  EXPECT_EQ("alpha", a->text());
  EXPECT_EQ(nullptr, LoadManager::Load<TextAsset>("Sounds/click")) << "a clip is no text";
  // The clip was registered without any bundle, so the path alone finds it here.
  EXPECT_EQ("Sounds/click", LoadManager::Load<engine::AudioClip>("bundle", "Sounds/click")->path());
  // Without a type the result is a variant: it holds the kind that was found, or monostate when
  // there is nothing.
  EXPECT_TRUE(std::holds_alternative<engine::AudioClipPtr>(LoadManager::Load("Sounds/pop")));
  EXPECT_TRUE(std::holds_alternative<TextAssetPtr>(LoadManager::Load("Tables/b")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(LoadManager::Load("Nothing/here")));
  // The path exists but as text, so asking for a clip gives nothing rather than the wrong kind.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(
      LoadManager::Load("Tables/a", LoadManager::AssetType::AudioClip)));

  std::vector<std::string> names;
  for (const TextAssetPtr& t : LoadManager::LoadAll<TextAsset>("Tables"))
    names.push_back(t->name());
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), names);
  EXPECT_EQ(2u, LoadManager::LoadAll<engine::AudioClip>("Sounds").size());
  EXPECT_EQ(2u, LoadManager::LoadAll("Sounds", LoadManager::AssetType::Any).size());
  EXPECT_EQ("b", LoadManager::LoadJsonMetaText("Tables/b")->name());
}

TEST_F(Loading, AUiPackageIsAddedOnceFromThePackageFolder) {
  EXPECT_EQ("UI/Packages/", LoadManager::UiPackageFolder());
  engine::gui::Package* first = LoadManager::AddUiPackage("Mini");
  ASSERT_NE(nullptr, first);
  // Spoils the file after the first load. Reading it again could not give a package, so getting
  // the same pointer below shows that the loaded one is reused.
  assets.Write("UI/Packages/Mini.json", "not a package any more");
  EXPECT_EQ(first, LoadManager::AddUiPackage("ab", "Mini")) << "the loaded one, not read again";
  EXPECT_NE(nullptr, engine::gui::Package::CreateObject("Mini", "Box"));
  EXPECT_EQ(nullptr, LoadManager::AddUiPackage("Absent"));
}

TEST_F(Loading, JsonTablesGiveTheDefaultWithALineWhenMissingOrBad) {
  assets.Write("Tables/pairs.json", R"([{"key": "x", "value": 3}, {"key": "y", "value": 4}])");
  assets.Write("Tables/broken.json", "[1,");
  assets.Write("Tables/object.json", R"({"key": "x"})");
  const auto pairs = SJsonMeta::Load<std::vector<Pair>>("Tables/pairs");
  ASSERT_EQ(2u, pairs.size());
  EXPECT_EQ("y", pairs[1].key);
  EXPECT_EQ(4, pairs[1].value);
  // Filled beforehand, so the checks below show that raw is overwritten on success and emptied
  // when the file is missing.
  std::string raw = "stale";
  EXPECT_EQ((std::vector<int>{1, 2}), SJsonMeta::LoadOrigin<std::vector<int>>("Tables/b", raw));
  EXPECT_EQ("[1, 2]", raw);
  // Successful reads log nothing, so any line that follows comes from a failure.
  EXPECT_TRUE(log.entries().empty()) << AllLines();

  EXPECT_TRUE(SJsonMeta::LoadOrigin<std::vector<int>>("Tables/none", raw).empty());
  EXPECT_EQ("", raw);
  EXPECT_EQ("Not Found Json File:Tables/none", Lines().back());
  EXPECT_TRUE(SJsonMeta::Load<std::vector<int>>("Tables/broken").empty());
  // rfind with position 0 returns 0 only if the line starts with this text. The rest is left
  // unchecked because it carries the detail of the error.
  EXPECT_EQ(0u, Lines().back().rfind("Failed to read JSON table 'Tables/broken': ", 0))
      << Lines().back();
  // The text is valid JSON but an object where an array is wanted, so it parses and then fails in
  // the conversion. The caller gets the same kind of line as for broken text.
  EXPECT_TRUE(SJsonMeta::Load<std::vector<Pair>>("Tables/object").empty()) << "does not fit";
  EXPECT_EQ(0u, Lines().back().rfind("Failed to read JSON table 'Tables/object': ", 0))
      << Lines().back();
  EXPECT_EQ(7, SJsonMeta::LoadData<Pair>(R"({"key": "k", "value": 7})").value);
  EXPECT_EQ(0, SJsonMeta::LoadData<Pair>(R"({"key": "k"})").value);
  // Text passed in directly has no path, so the line calls it 'text'.
  EXPECT_EQ(0u, Lines().back().rfind("Failed to read JSON table 'text': ", 0)) << Lines().back();
}

TEST_F(Loading, ASceneLoadWithoutCallbackActivatesOnceReadyAndFreesTheLoader) {
  int builds = 0;
  engine.RegisterScene("Next", [&] { ++builds; });
  ShowSdkLog();
  EXPECT_TRUE(SceneHelper::LoadSceneAsync("Next", "test", nullptr));
  EXPECT_EQ("Skelvan:SceneHelper->GetItemAsset->test->LoadScene= Next", Lines().back());
  // Checked before any Step: the loader is given back within the call itself, and the scene is
  // active after the next frame.
  EXPECT_FALSE(SceneHelper::isSceneLoading()) << "ready at once: the loader is free again";
  driver.Step();
  EXPECT_EQ(1, builds);
  EXPECT_EQ("Next", engine.activeSceneName());
  // Looked up after "Next" became active, so the helper has outlived the change of scene.
  engine::Object* helper = engine::Object::FindActive("[SceneHelper]");
  ASSERT_NE(nullptr, helper);
  EXPECT_TRUE(helper->isPersistent());
}

TEST_F(Loading, ACallbackInChargeActivatesTheSceneItselfAndTheLoaderIsFreeMeanwhile) {
  int builds = 0;
  engine.RegisterScene("Next", [&] { ++builds; });
  auto callback = std::make_shared<RecordingCallback>();
  // The hooks claim both stages and the start hook holds activation, so from here on only the
  // callback may release the scene.
  callback->startAnswer = true;
  callback->endAnswer = true;
  callback->holdOnStart = true;
  EXPECT_TRUE(SceneHelper::LoadSceneAsync("Next", "test", callback));
  // Both hooks have run by the time LoadSceneAsync returns, before the first frame.
  EXPECT_EQ((std::vector<std::string>{"start", "end:held"}), callback->calls);
  for (int i = 0; i < 3; ++i) driver.Step();
  EXPECT_EQ(0, builds) << "held by the callback, which took charge";
  EXPECT_FALSE(SceneHelper::isSceneLoading());
  // Progress waits at 0.9 for as long as activation is held.
  EXPECT_FLOAT_EQ(0.9f, callback->operation->progress());
  // Last use of the pointer: the next step activates the scene, after which the operation is no
  // longer valid.
  callback->operation->SetAllowSceneActivation(true);
  driver.Step();
  EXPECT_EQ(1, builds);
}

TEST_F(Loading, WithoutACallbackInChargeTheLoaderHoldsThenAllowsActivation) {
  int builds = 0;
  engine.RegisterScene("Next", [&] { ++builds; });
  auto callback = std::make_shared<RecordingCallback>();
  EXPECT_TRUE(SceneHelper::LoadSceneAsync("Next", "test", callback));
  // The callback did not hold activation itself, so "held" shows that the loader did. Once the end
  // hook answers false, the loader allows activation and one step builds the scene.
  EXPECT_EQ((std::vector<std::string>{"start", "end:held"}), callback->calls)
      << "held from the start until the end hook declined";
  driver.Step();
  EXPECT_EQ(1, builds);
}

TEST_F(Loading, ASecondLoadWhileOneRunsIsRefused) {
  engine.RegisterScene("Next", [] {});
  engine.RegisterScene("Other", [] {});
  auto callback = std::make_shared<RecordingCallback>();
  // Starts as true, so the false seen later must come from the refused call.
  bool second = true;
  ShowSdkLog();
  callback->onStart = [&] {
    EXPECT_TRUE(SceneHelper::isSceneLoading());
    second = SceneHelper::LoadSceneAsync("Other", "inner", nullptr);
  };
  EXPECT_TRUE(SceneHelper::LoadSceneAsync("Next", "test", callback));
  EXPECT_FALSE(second);
  EXPECT_TRUE(
      log.Contains("Skelvan:SceneHelper->GetItemAsset->inner->LoadScene= Other -> "
                   "isSceneLoading=true,CanNotLoadNow!!!"))
      << AllLines();
  // The refused load leaves the running one alone, and "Next" still becomes active.
  driver.Step();
  EXPECT_EQ("Next", engine.activeSceneName());
}

TEST_F(Loading, FailuresReachTheCallback) {
  auto callback = std::make_shared<RecordingCallback>();
  EXPECT_FALSE(SceneHelper::LoadSceneAsync("", "test", callback));
  // An unknown scene still returns true, unlike an empty name. Its failure is told through the
  // callback only, and the loader is free afterwards.
  EXPECT_TRUE(SceneHelper::LoadSceneAsync("Nope", "test", callback));
  EXPECT_FALSE(SceneHelper::isSceneLoading());
  EXPECT_EQ((std::vector<std::string>{"failed:Can not empty SceneName!!",
                                      "failed:Can not AsyncScene Nope"}),
            callback->calls);
  EXPECT_FALSE(SceneHelper::LoadSceneAsync("", "test", nullptr)) << "no callback to tell";

  SimpleSceneCallbackImpl simple;
  // Made directly, without a loader, so only the callback's own hooks can change its flag.
  engine::SceneLoadOperation op("Next");
  EXPECT_FALSE(simple.OnSceneLoadStart(op));
  int ran = 0;
  // The function returns nothing. With one set, the end hook answers true, so the caller leaves
  // activation to it and the flag stays as set here.
  simple.sceneLoadEnd = [&](engine::SceneLoadOperation& o) {
    ++ran;
    o.SetAllowSceneActivation(false);
  };
  EXPECT_TRUE(simple.OnSceneLoadEnd(op));
  EXPECT_EQ(1, ran);
  EXPECT_FALSE(op.allowSceneActivation());
  ShowSdkLog();
  simple.OnSceneLoadFailed("boom");
  EXPECT_EQ("Skelvan:SceneHelper->CallbackImpl, boom", Lines().back());
}
