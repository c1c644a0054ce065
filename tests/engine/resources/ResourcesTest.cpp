/*
 * Checks how Resources finds files below a root folder, refuses paths that point outside it, lists
 * folders, and builds objects from registered templates. The root and the template table are
 * static state shared by the whole process, so tests that change them put them back or clear them.
 * File tests read fixtures or a temporary folder. Expected trouble shows up as an empty result
 * plus a captured log line, not as an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;

const std::filesystem::path kFixtures = std::filesystem::path(RB_FIXTURES_DIR) / "resources";

// Points the shared root at the fixtures for one test and restores the earlier root afterwards, so
// tests that rely on the default root don't depend on run order.
class ResourcesFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::Root();
    Resources::SetRoot(kFixtures);
  }
  void TearDown() override { Resources::SetRoot(saved_); }
  std::filesystem::path saved_;
};

TEST(Resources, DefaultRootIsTheAssetsFolder) {
  EXPECT_EQ(Resources::Root(), std::filesystem::path(RB_ASSETS_DIR));
}

TEST_F(ResourcesFiles, LoadsTextByPathWithOrWithoutExtension) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"Configs/master", "{\"version\":3}\n"},
      {"Configs/master.json", "{\"version\":3}\n"},
      {"UI/icon", "hello icon\n"},
      {"Tables/monsters", "id,name\n1,slime\n"},
      {"Tables/bats", "id\tname\n2\tbat\n"},
      {"Order/plain", "no extension"},
      {"Order/both", "txt wins"},             // extensions are tried in a fixed order
      {"Order/exact.json", "as given wins"},  // the path as given comes first
      {"Folder", "file beside folder"},       // a folder is not a resource
      {"Folder/inner", "inside"},
      {"UI/bom", "with bom"},  // text drops the byte-order mark
  };
  ScopedLogCapture log;
  for (const Case& c : cases) {
    std::optional<std::string> text = Resources::LoadText(c.path);
    ASSERT_TRUE(text.has_value()) << c.path;
    EXPECT_EQ(*text, c.expected) << c.path;
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log->entries().empty()) << log->entries().front().text;
}

TEST_F(ResourcesFiles, LoadsBytesUnchanged) {
  std::optional<std::vector<uint8_t>> raw = Resources::LoadBytes("Raw");
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(*raw, (std::vector<uint8_t>{0x00, 0x01, 0xff, 0xfe, 0x00, 'b', 'i', 'n'}));
  std::optional<std::vector<uint8_t>> bom = Resources::LoadBytes("UI/bom");
  ASSERT_TRUE(bom.has_value());
  ASSERT_GE(bom->size(), 3u);
  EXPECT_EQ((*bom)[0], 0xEF) << "bytes keep the byte-order mark";
}

TEST_F(ResourcesFiles, MissingResourceGivesNoneQuietly) {
  ScopedLogCapture log;
  // "UI" and "Configs/" name folders, and "Order/both.xml" carries an extension of its own that
  // matches no file. A plain miss like these is a normal answer and must not log.
  for (const char* path : {"Configs/missing", "UI", "Order/both.xml", "Configs/"}) {
    EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
    EXPECT_FALSE(Resources::LoadBytes(path).has_value()) << path;
  }
  EXPECT_TRUE(log->entries().empty()) << log->entries().front().text;
}

// As root the child becomes nobody: root may search any folder.
TEST_F(ResourcesFiles, FolderThatCannotBeSearchedIsReportedNotThrown) {
  // Mode 0600 on a folder lets its owner list names but not reach the files inside, so the lookup
  // fails with an error and not with a plain "not found".
  testing_support::TempFolder folder;
  folder.Write("res/Tables/monsters.txt", "id\n");
  ::chmod((folder.path() / "res" / "Tables").c_str(), 0600);
  Resources::SetRoot(folder.path() / "res");
  testing_support::GiveTreeToChildUser(folder.path());
  // The child reports through its return value: an empty string means success, any other text is
  // the failure. The log is captured inside the child because its memory is separate from the
  // parent's.
  const auto outcome = testing_support::RunInChild(
      []() -> std::string {
        ScopedLogCapture log;
        if (Resources::LoadText("Tables/monsters").has_value()) return "read through the folder";
        if (!log->ContainsSubstring("Failed to look up resource 'Tables/monsters': "))
          return "no warning";
        return "";
      },
      true);
  ::chmod((folder.path() / "res" / "Tables").c_str(), 0700);
  if (outcome.skipped) GTEST_SKIP() << outcome.failure;
  EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
}

TEST_F(ResourcesFiles, RefusesPathsThatCouldLeaveTheRoot) {
  // Rooted one level down, so "../Folder.txt" names a file that really exists.
  Resources::SetRoot(kFixtures / "Folder");
  ASSERT_TRUE(std::filesystem::exists(kFixtures / "Folder" / ".." / "Folder.txt"));
  ASSERT_TRUE(std::filesystem::exists(kFixtures / "a"));
  struct Case {
    std::string path;
    std::string expectedLog;
  };
  // The row with both ".." and a NUL expects the NUL message, so that check comes before the one
  // for "..". The message shows the NUL as \x00, which keeps the log line whole.
  const std::vector<Case> cases = {
      {"../x", "Failed to load resource '../x': path must not contain \"..\""},
      {"../Folder.txt", "Failed to load resource '../Folder.txt': path must not contain \"..\""},
      {"inner/../../Folder",
       "Failed to load resource 'inner/../../Folder': path must not contain \"..\""},
      {"/etc/passwd",
       "Failed to load resource '/etc/passwd': path must be relative to the resources folder"},
      {"../a\0b"s, "Failed to load resource '../a\\x00b': path contains a NUL"},
      {"", "Failed to load resource '': path is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedLog);
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::LoadText(c.path).has_value());
    EXPECT_FALSE(Resources::LoadBytes(c.path).has_value());
    // One warning comes from LoadText and one from LoadBytes, since both apply the same path
    // check.
    EXPECT_EQ(log->Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log->Contains(c.expectedLog))
        << (log->entries().empty() ? "" : log->entries().front().text);
  }
  // A NUL must not cut the path short: "a" exists at the fixture root.
  Resources::SetRoot(kFixtures);
  ScopedLogCapture log;
  EXPECT_EQ(Resources::LoadText("a"), "truncated name");
  EXPECT_FALSE(Resources::LoadText("a\0b"s).has_value());
  EXPECT_TRUE(log->Contains("Failed to load resource 'a\\x00b': path contains a NUL"));
}

// Counts Awake calls and carries a value, so a test can tell whether a build ran once and which
// template made the object.
struct Marker final : Component {
  int awakeCount = 0;
  int value = 0;
  void Awake() override { ++awakeCount; }
};

// Clears the template table on both sides of a test, because it outlives the engine_ member and
// would carry templates over to the next test.
class ResourcesTemplates : public ::testing::Test {
 protected:
  void SetUp() override { Resources::ClearTemplates(); }
  void TearDown() override { Resources::ClearTemplates(); }
  Engine engine_;
};

TEST_F(ResourcesTemplates, InstantiateBuildsANewNamedCopyEachTime) {
  Resources::RegisterTemplate("GameFX/FXUnderwater", [](Object& root) {
    // The template is a function that fills an empty root, so each Instantiate runs it again on a
    // new object.
    root.AddComponent<Marker>()->value = 7;
    Object::Create("Bubble", &root);
  });
  EXPECT_TRUE(Resources::HasTemplate("GameFX/FXUnderwater"));

  Object* parent = Object::Create("Pivot");
  Object* a = Resources::Instantiate("GameFX/FXUnderwater", parent);
  Object* b = Resources::Instantiate("GameFX/FXUnderwater");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  for (Object* o : {a, b}) {
    EXPECT_EQ(o->name(), "FXUnderwater(Clone)");
    ASSERT_NE(o->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(o->GetComponent<Marker>()->value, 7);
    EXPECT_EQ(o->GetComponent<Marker>()->awakeCount, 1);
    ASSERT_EQ(o->childCount(), 1u);
    EXPECT_EQ(o->GetChild(0)->name(), "Bubble") << "only the root is named a clone";
  }
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(parent->FindChild("FXUnderwater(Clone)"), a);
}

// The clone name starts from the last part of the path. A build that renames the root overrides
// that: "Characters/Hero" gives "Character(Clone)" and not "Hero(Clone)".
TEST_F(ResourcesTemplates, CloneNameFollowsTheTemplatesObjectName) {
  struct Case {
    const char* path;
    std::function<void(Object&)> build;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"BarMonsterCanvas", [](Object&) {}, "BarMonsterCanvas(Clone)"},
      {"MapObjects/BombObject", [](Object&) {}, "BombObject(Clone)"},
      {"Characters/Hero", [](Object& root) { root.SetName("Character"); }, "Character(Clone)"},
  };
  for (const Case& c : cases) {
    Resources::RegisterTemplate(c.path, c.build);
    Object* o = Resources::Instantiate(c.path);
    ASSERT_NE(o, nullptr) << c.path;
    EXPECT_EQ(o->name(), c.expected) << c.path;
  }
}

TEST_F(ResourcesTemplates, UnknownPathGivesNoneWithAWarning) {
  Resources::RegisterTemplate("Known", [](Object&) {});
  // Taken before the failing calls, so an object created ahead of the template lookup would show
  // up as a higher count.
  const size_t before = engine_.objectCount();
  ScopedLogCapture log;
  EXPECT_FALSE(Resources::HasTemplate("Unknown"));
  EXPECT_EQ(Resources::Instantiate("Unknown"), nullptr);
  EXPECT_EQ(Resources::Instantiate("known"), nullptr) << "paths are case-sensitive";
  EXPECT_TRUE(log->Contains(
      "Failed to instantiate template 'Unknown': no template is registered at that path"));
  EXPECT_EQ(log->Count(LogLevel::Warning), 2u);
  EXPECT_EQ(engine_.objectCount(), before)
      << "a failed instantiate must not leave an object behind";

  Resources::ClearTemplates();
  EXPECT_FALSE(Resources::HasTemplate("Known"));
  EXPECT_EQ(Resources::Instantiate("Known"), nullptr);
}

TEST_F(ResourcesTemplates, RegisteringAgainReplacesAndMayHappenInsideABuild) {
  Resources::RegisterTemplate("T", [](Object& root) { root.AddComponent<Marker>()->value = 1; });
  Resources::RegisterTemplate("T", [](Object& root) {
    root.AddComponent<Marker>()->value = 2;
    // Replacing the running template from inside its own build must not break this build.
    Resources::RegisterTemplate("T", [](Object& r) { r.AddComponent<Marker>()->value = 3; });
  });
  // The first call runs the build with value 2, which registers the build with value 3 while it is
  // still running. The second call picks up that one.
  Object* first = Resources::Instantiate("T");
  Object* second = Resources::Instantiate("T");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetComponent<Marker>()->value, 2);
  EXPECT_EQ(second->GetComponent<Marker>()->value, 3);
}

TEST_F(ResourcesTemplates, BuilderThatDestroysItsRootGivesNone) {
  Resources::RegisterTemplate("SelfDestruct",
                              [](Object& root) { Object::DestroyImmediate(&root); });
  // The root is gone when the build returns, so Instantiate has to notice this and must not hand
  // out the dead pointer.
  EXPECT_EQ(Resources::Instantiate("SelfDestruct"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(ResourcesList, ListsEveryFileBelowTheFolderSortedWithExtensions) {
  testing_support::TempFolder root;
  root.Write("Tables/b.json", "{}");
  root.Write("Tables/a.txt", "a");
  root.Write("Tables/deep/c.csv", "c");
  // Shares the prefix "Tables" but lies beside the folder, so matching by text alone would list it
  // wrongly.
  root.Write("Tablesque.txt", "not inside");
  root.Write("Other/x.txt", "x");
  const std::filesystem::path saved = Resources::Root();
  Resources::SetRoot(root.path());
  ScopedLogCapture log;
  EXPECT_EQ(Resources::List("Tables"),
            (std::vector<std::string>{"Tables/a.txt", "Tables/b.json", "Tables/deep/c.csv"}));
  EXPECT_EQ(Resources::List("Tables/"), Resources::List("Tables")) << "a trailing slash";
  EXPECT_EQ(Resources::List("Tables/deep"), (std::vector<std::string>{"Tables/deep/c.csv"}));
  EXPECT_EQ(Resources::List("").size(), 5u) << "the whole root";
  EXPECT_TRUE(Resources::List("Missing").empty());
  EXPECT_TRUE(Resources::List("Tables/a.txt").empty()) << "a file is no folder";
  for (const std::string& path : Resources::List("Tables"))
    EXPECT_TRUE(Resources::LoadText(path).has_value()) << "each path loads as listed: " << path;
  // Checked before the refused paths below, so a missing folder or a file given as a folder is
  // shown to be quiet.
  EXPECT_TRUE(log->entries().empty()) << log->entries().front().text;

  EXPECT_TRUE(Resources::List("../").empty());
  EXPECT_TRUE(Resources::List("/etc").empty());
  EXPECT_TRUE(log->Contains("Failed to list resources '../': path must not contain \"..\""));
  EXPECT_TRUE(
      log->Contains("Failed to list resources '/etc': path must be relative to the resources "
                    "folder"));
  // This test uses no fixture class and therefore puts the root back itself.
  Resources::SetRoot(saved);
}

}  // namespace
}  // namespace engine
