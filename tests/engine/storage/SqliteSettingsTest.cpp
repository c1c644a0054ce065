/*
 * Checks a settings store that keeps ints, floats and strings in an SQLite file and falls back to
 * memory when it can't use that file. The usual pattern is to write in an inner scope, let the
 * store close, then open a second store on the same folder and read back. Damaged or foreign files
 * are planted first and must be moved aside, while files that merely can't be opened must stay
 * untouched. Permission and descriptor cases run in a child process, and ScopedLogCapture catches
 * the warnings they cause.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SqliteSettings.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing_support::ChildOutcome;
using testing_support::GiveTreeToChildUser;
using testing_support::ReadFile;
using testing_support::RunInChild;
using testing_support::ScopedEnv;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Runs SQL on a file with our own connection, to plant or inspect what is on disk.
void RawExec(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // SQLite allocates the error text, so it must be freed with sqlite3_free, which accepts null
  // when there was no error.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns the first column of the first row, or -1 when the file can't be opened, the SQL doesn't
// compile or no row comes back. A missing table therefore gives -1 and an empty one gives 0.
int RawCount(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  int count = -1;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    count = sqlite3_column_int(stmt, 0);
  }
  // The statement is finalized before the connection, because sqlite3_close refuses to close while
  // a statement is still open. Finalizing null does nothing.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return count;
}

TEST(SqliteSettings, ValuesSurviveReopen) {
  TempFolder folder;
  const std::vector<std::pair<std::string, int>> ints = {{"zero", 0},
                                                         {"neg", -1},
                                                         {"max", std::numeric_limits<int>::max()},
                                                         {"min", std::numeric_limits<int>::min()}};
  // Compared for exact equality later, so the store may not round a float on its way to the file
  // and back.
  const std::vector<std::pair<std::string, float>> floats = {
      {"half", 0.5f},
      {"tiny", 1e-30f},
      {"negative", -123.456f},
      {"inf", std::numeric_limits<float>::infinity()},
      {"lowest", std::numeric_limits<float>::lowest()}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""},
      {"unicode", "Ünïcødé ✓ 日本"},
      {"nul", "a\0b"s},
      {"json", R"({"coins":10,"list":[1,2]})"},
      {"big", std::string(200000, 'x')}};
  {
    SqliteSettings s("app", folder.path());
    ASSERT_TRUE(s.IsPersistent());
    for (const auto& [k, v] : ints) s.SetInt(k, v);
    for (const auto& [k, v] : floats) s.SetFloat(k, v);
    for (const auto& [k, v] : strings) s.SetString(k, v);
    // Kept out of the table because NaN is unequal to itself and the EXPECT_EQ loop would fail on
    // it.
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(s.Save());
  }
  SqliteSettings s("app", folder.path());
  // The defaults differ from the stored values, so a lost key fails the check and can't pass as a
  // stored 0 or empty string.
  for (const auto& [k, v] : ints) EXPECT_EQ(s.GetInt(k, 12345), v) << k;
  for (const auto& [k, v] : floats) EXPECT_EQ(s.GetFloat(k, 12345.0f), v) << k;
  for (const auto& [k, v] : strings) EXPECT_EQ(s.GetString(k, "default"), v) << k;
  EXPECT_TRUE(std::isnan(s.GetFloat("nan"))) << s.GetFloat("nan");
}

TEST(SqliteSettings, ShutdownCommitsPendingWrites) {
  TempFolder folder;
  struct Case {
    const char* name;
    bool explicitClose;
  };
  for (const Case& c : {Case{"close", true}, Case{"destructor", false}}) {
    SCOPED_TRACE(c.name);
    {
      // The third argument is the file name, so the two cases use separate files in one folder.
      SqliteSettings s("app", folder.path(), c.name);
      s.SetInt("unsaved", 77);
      s.SetString("deleted", "x");
      ASSERT_TRUE(s.Save());
      // This delete happens after Save, and "unsaved" was part of that Save, so the delete is the
      // write still pending when the store shuts down.
      s.DeleteKey("deleted");
      if (c.explicitClose) {
        s.Close();
        EXPECT_FALSE(s.IsPersistent());
        // Accepted without a file behind it, so the value must be absent after the reopen below.
        s.SetInt("afterClose", 1);
        ScopedLogCapture log;
        EXPECT_FALSE(s.Save());
        EXPECT_TRUE(log->Contains("Failed to save settings '" + (folder.path() / c.name).string() +
                                  "': no settings file is open"));
      }
    }
    SqliteSettings s("app", folder.path(), c.name);
    EXPECT_EQ(s.GetInt("unsaved"), 77);
    EXPECT_FALSE(s.HasKey("deleted"));
    EXPECT_FALSE(s.HasKey("afterClose"));
  }
}

TEST(SqliteSettings, DeleteAllLeavesNothingAfterReopen) {
  TempFolder folder;
  {
    SqliteSettings s("app", folder.path());
    for (int i = 0; i < 50; ++i) s.SetInt("k" + std::to_string(i), i);
    s.SetString("profile", "{}");
    ASSERT_TRUE(s.Save());
    // The wipe and the writes around it are pending together until Save. The second DeleteAll also
    // takes k3, which leaves zero rows.
    s.DeleteAll();
    s.SetInt("k3", 1000);  // written after the wipe: must survive it
    s.DeleteAll();
    ASSERT_TRUE(s.Save());
  }
  EXPECT_EQ(RawCount(folder.path() / "settings.db", "SELECT COUNT(*) FROM settings"), 0);
  {
    SqliteSettings s("app", folder.path());
    EXPECT_FALSE(s.HasKey("k3"));
    EXPECT_FALSE(s.HasKey("profile"));
    // The order within one Save matters: "a" comes before the wipe and goes, "b" comes after it
    // and stays.
    s.SetInt("a", 1);
    s.DeleteAll();
    s.SetInt("b", 2);
    ASSERT_TRUE(s.Save());
  }
  SqliteSettings s("app", folder.path());
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("b"), 2);
}

TEST(SqliteSettings, KeysAndValuesAreStoredLiterally) {
  TempFolder folder;
  // These texts would change the statement if they were pasted into the SQL, or would be cut or
  // matched as patterns. The empty key counts as a key like the others.
  const std::vector<std::string> texts = {"'; DROP TABLE settings; --",
                                          "a\"b",
                                          "it's",
                                          "'); DELETE FROM settings; --",
                                          "",
                                          "100%_*",
                                          "?1",
                                          "nul\0in key"s,
                                          "line\nbreak",
                                          "\\"};
  {
    SqliteSettings s("app", folder.path());
    // The value repeats the key, so two keys that were mixed up or merged would be noticed on
    // reading.
    for (const std::string& t : texts) s.SetString(t, "value:" + t);
    ASSERT_TRUE(s.Save());
  }
  // Ten distinct keys must give ten rows. This also shows that the table survived the DROP and
  // DELETE texts.
  EXPECT_EQ(RawCount(folder.path() / "settings.db", "SELECT COUNT(*) FROM settings"),
            static_cast<int>(texts.size()));
  SqliteSettings s("app", folder.path());
  for (const std::string& t : texts) {
    EXPECT_TRUE(s.HasKey(t)) << t;
    EXPECT_EQ(s.GetString(t), "value:" + t) << t;
  }
  EXPECT_FALSE(s.HasKey("nul")) << "a key with a NUL must not be cut at the NUL";
}

// The child writes, saves and kills itself before any destructor or Close can run.
TEST(SqliteSettings, SavedValuesSurviveSigkill) {
  TempFolder folder;
  // The child builds its own store after the fork, so no SQLite connection is carried across from
  // the parent, which SQLite does not allow.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    SqliteSettings s("app", folder.path());
    s.SetInt("coins", 1234);
    s.SetString("profile", "{\"level\":3}");
    // _exit skips destructors and exit handlers, so the child can't commit anything by leaving
    // normally or run the parent's test cleanup. Code 3 marks a failed Save.
    if (!s.Save()) _exit(3);
    s.SetInt("unsaved", 1);
    raise(SIGKILL);
    // Reached only if the signal did not end the process; the parent then fails on WIFSIGNALED and
    // prints the code.
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  SqliteSettings s("app", folder.path());
  EXPECT_EQ(s.GetInt("coins"), 1234);
  EXPECT_EQ(s.GetString("profile"), "{\"level\":3}");
  EXPECT_FALSE(s.HasKey("unsaved")) << "only Save makes writes durable";
}

TEST(SqliteSettings, UnusableFileIsMovedAsideAndANewStoreStarts) {
  // A case is a way to put an unusable file at the given path before the store opens it.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
  };
  const std::vector<Case> cases = {
      {"garbage",
       [](const auto& f) {
         WriteFile(f, "this is not a database, just text\n" + std::string(5000, '\x7f'));
       }},
      {"bad header",
       [](const auto& f) { WriteFile(f, "SQLite format 3"s + '\0' + std::string(4096, '\xff')); }},
      {"damaged pages",
       [](const auto& f) {
         {
           // Builds a real store first, and its destructor commits the 500 rows at the end of the
           // scope. Bytes 4096 to 8191 are then overwritten, so the header at the start still
           // looks valid and the damage lies further in.
           SqliteSettings s("app", f.parent_path());
           for (int i = 0; i < 500; ++i)
             s.SetString("key" + std::to_string(i), std::string(100, 'v'));
         }
         std::string bytes = ReadFile(f);
         // Makes sure that the overwritten range lies well inside the file and the replace does
         // not lengthen it.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         bytes.replace(4096, 4096, std::string(4096, '\x5a'));
         WriteFile(f, bytes);
       }},
      {"foreign schema",
       [](const auto& f) { RawExec(f, "CREATE TABLE users(id INTEGER, name TEXT)"); }},
      {"wrong columns", [](const auto& f) { RawExec(f, "CREATE TABLE settings(k TEXT, v TEXT)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder.path() / "settings.db";
    c.plant(file);
    // Read before the store opens the file, so it can be compared with the copy that was moved
    // aside.
    const std::string original = ReadFile(file);
    {
      ScopedLogCapture log;
      SqliteSettings s("app", folder.path());
      EXPECT_TRUE(log->ContainsSubstring("Failed to open settings '" + file.string() + "': "));
      EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
      // A bad file must not cost persistence: the store moves it away and starts an empty one
      // under the same name.
      EXPECT_TRUE(s.IsPersistent());
      EXPECT_FALSE(s.HasKey("k"));
      s.SetInt("k", 5);
      ASSERT_TRUE(s.Save());
    }
    auto aside = file;
    aside += ".corrupt-1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    const std::string kept = ReadFile(aside);
    // Compares with == inside EXPECT_TRUE, so a failure prints the two sizes and not thousands of
    // raw bytes.
    EXPECT_TRUE(kept == original) << "the bad file must be kept as it was: " << kept.size()
                                  << " bytes kept, " << original.size() << " planted";
    // The second open must find a healthy store: no warning, and the value saved after the
    // replacement.
    ScopedLogCapture log;
    SqliteSettings s("app", folder.path());
    EXPECT_EQ(log->entries().size(), 0u) << (log->entries().empty() ? "" : log->entries()[0].text);
    EXPECT_EQ(s.GetInt("k"), 5);
  }
}

TEST(SqliteSettings, MovesAsideUnderTheNextFreeNumber) {
  TempFolder folder;
  const auto file = folder.path() / "settings.db";
  // Each round plants garbage at the same path, the second time over the store that round 1
  // started. Since ".corrupt-1" is taken by then, round 2 must use ".corrupt-2" and leave the
  // first copy alone.
  for (int round = 1; round <= 2; ++round) {
    WriteFile(file, "garbage round " + std::to_string(round));
    ScopedLogCapture log;
    SqliteSettings s("app", folder.path());
    EXPECT_TRUE(s.IsPersistent());
  }
  EXPECT_EQ(ReadFile(folder.path() / "settings.db.corrupt-1"), "garbage round 1");
  EXPECT_EQ(ReadFile(folder.path() / "settings.db.corrupt-2"), "garbage round 2");
}

// SQLite treats a file of zero bytes as an empty database, so there is nothing to rescue and no
// reason to warn.
TEST(SqliteSettings, EmptyFileIsAFreshStore) {
  TempFolder folder;
  WriteFile(folder.path() / "settings.db", "");
  ScopedLogCapture log;
  SqliteSettings s("app", folder.path());
  EXPECT_EQ(log->entries().size(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.db.corrupt-1"));
  s.SetInt("k", 1);
  EXPECT_TRUE(s.Save());
}

TEST(SqliteSettings, KeepsRowsThatDoNotMatchTheirKindAsideAndTheRest) {
  TempFolder folder;
  const auto file = folder.path() / "settings.db";
  { SqliteSettings s("app", folder.path()); }
  // Kind 0 is read back as an int and kind 2 as a string. 9999999999 is above the int limit of
  // 2147483647, 2.5 is not text, and kind 9 is unknown. Only 'good' and 'clash.bad' fit their
  // kind.
  RawExec(file,
          "INSERT INTO settings VALUES('good', 0, 7);"
          "INSERT INTO settings VALUES('textAsInt', 0, 'seven');"
          "INSERT INTO settings VALUES('tooBig', 0, 9999999999);"
          "INSERT INTO settings VALUES('unknownKind', 9, 1);"
          "INSERT INTO settings VALUES('profile', 2, 2.5);"
          "INSERT INTO settings VALUES('clash', 1, 'x');"
          "INSERT INTO settings VALUES('clash.bad', 2, 'older copy');");
  struct Kept {
    const char* key;
    const char* aside;
    const char* text;
  };
  // A rejected value is kept as text under its key plus ".bad". For 'clash' that name is already
  // in use, so the value goes to "clash.bad-2" and the older copy stays.
  const std::vector<Kept> kept = {{"textAsInt", "textAsInt.bad", "seven"},
                                  {"tooBig", "tooBig.bad", "9999999999"},
                                  {"unknownKind", "unknownKind.bad", "1"},
                                  {"profile", "profile.bad", "2.5"},
                                  {"clash", "clash.bad-2", "x"}};
  {
    ScopedLogCapture log;
    SqliteSettings s("app", folder.path());
    EXPECT_EQ(s.GetInt("good"), 7);
    EXPECT_EQ(s.GetString("clash.bad"), "older copy");
    for (const Kept& k : kept) {
      SCOPED_TRACE(k.key);
      // The original key must look unset, so a caller gets its default and not a value of the
      // wrong kind.
      EXPECT_FALSE(s.HasKey(k.key));
      EXPECT_EQ(s.GetString(k.aside, "<none>"), k.text);
      EXPECT_TRUE(log->ContainsSubstring("Failed to read setting '"s + k.key + "': "));
      EXPECT_TRUE(log->ContainsSubstring("; kept it as '"s + k.aside + "'"));
    }
    // The game writes the key anew; the old value stays where it went.
    s.SetString("profile", "{}");
    ASSERT_TRUE(s.Save());
  }
  // A few bad rows are no reason to give up the file: it stays in place with its good rows.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
  // Moved in the file itself, so the next start finds nothing to move again.
  EXPECT_EQ(RawCount(file, "SELECT count(*) FROM settings WHERE key = 'textAsInt'"), 0);
  ScopedLogCapture log;
  SqliteSettings s("app", folder.path());
  EXPECT_EQ(log->entries().size(), 0u) << (log->entries().empty() ? "" : log->entries()[0].text);
  EXPECT_EQ(s.GetString("profile"), "{}");
  for (const Kept& k : kept) EXPECT_EQ(s.GetString(k.aside, "<none>"), k.text) << k.key;
}

TEST(SqliteSettings, ReadsTheColumnsItKnowsOfANewerStore) {
  TempFolder folder;
  const auto file = folder.path() / "settings.db";
  // The three columns the store uses are present, so an extra column and an extra table must be no
  // reason to move the file aside. Contrast this with the case above whose columns have other
  // names.
  RawExec(file,
          "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value,"
          " changed INTEGER DEFAULT 0);"
          "INSERT INTO settings VALUES('coins', 0, 40, 17);"
          "INSERT INTO settings(key, kind, value) VALUES('profile', 2, '{}');"
          "CREATE TABLE history(at INTEGER)");
  {
    ScopedLogCapture log;
    SqliteSettings s("app", folder.path());
    EXPECT_EQ(log->entries().size(), 0u) << (log->entries().empty() ? "" : log->entries()[0].text);
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_EQ(s.GetInt("coins"), 40);
    EXPECT_EQ(s.GetString("profile"), "{}");
    // Writing must also work on the wider table, so an insert can't rely on the table having
    // exactly three columns.
    s.SetInt("coins", 41);
    ASSERT_TRUE(s.Save());
  }
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
  // Zero means that the table exists and is empty; RawCount would give -1 if it were gone.
  EXPECT_EQ(RawCount(file, "SELECT count(*) FROM history"), 0) << "the newer table is still there";
  SqliteSettings s("app", folder.path());
  EXPECT_EQ(s.GetInt("coins"), 41);
}

// Folders and file the store makes are the owner's only, whatever the umask says.
TEST(SqliteSettings, CreatesItsFoldersOwnerOnlyAndItsFileForTheOwner) {
  TempFolder folder;
  // With a umask of 0 the system takes no permission bits away, so narrow modes can only come from
  // the store itself. The old mask is put back at the end because it applies to the whole process.
  const mode_t previous = ::umask(0);
  // Neither "share" nor "app" exists yet, so both levels must be created, and both with mode 0700.
  const auto data = folder.path() / "share" / "app";
  // Gives the permission bits including setuid, setgid and sticky, or -1 if the path can't be
  // looked up, which matches none of the expected modes.
  auto mode = [](const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  {
    SqliteSettings s("app", data);
    s.SetString("profile", "{}");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(mode(folder.path() / "share"), 0700);
    EXPECT_EQ(mode(data), 0700);
    EXPECT_EQ(mode(data / "settings.db"), 0600);
    // SQLite may keep a write-ahead log beside the file while the store is open. It holds the same
    // data, so it needs the same mode, but it doesn't have to exist.
    if (std::filesystem::exists(data / "settings.db-wal")) {
      EXPECT_EQ(mode(data / "settings.db-wal"), 0600);
    }
  }
  // A store of an older build, readable by everyone, is narrowed on open.
  ::chmod((data / "settings.db").c_str(), 0644);
  {
    SqliteSettings s("app", data);
    EXPECT_EQ(s.GetString("profile"), "{}");
  }
  EXPECT_EQ(mode(data / "settings.db"), 0600);
  ::umask(previous);
}

// A healthy file that this process cannot open right now must stay exactly where it is.
TEST(SqliteSettings, OutOfFileDescriptorsLeavesTheFileAndRunsOnMemory) {
  TempFolder folder;
  const auto file = folder.path() / "settings.db";
  {
    SqliteSettings s("app", folder.path());
    s.SetInt("coins", 77);
    ASSERT_TRUE(s.Save());
  }
  // Read before the child runs, to prove afterwards that the failed open changed no byte.
  const std::string before = ReadFile(file);
  // Descriptors are used up in a child, because the shortage affects a whole process and would
  // break the tests that follow.
  const ChildOutcome outcome = RunInChild([&]() -> std::string {
    ScopedLogCapture log;
    if (!testing_support::UseUpFileDescriptors()) return "could not use up the descriptors";
    SqliteSettings s("app", folder.path());
    // A lack of descriptors says nothing about the file's health, so the store must neither open
    // it nor treat it as damaged.
    if (s.IsPersistent()) return "the store opened a file without a descriptor";
    if (!log->ContainsSubstring("the file is left as it is and settings are kept in memory only"))
      return "no warning that the store runs on memory";
    s.SetInt("coins", 1);
    if (s.GetInt("coins") != 1) return "the memory store does not keep a write";
    // Memory keeps the new value, but Save must admit that it reached no file.
    if (s.Save()) return "Save reported success without a file";
    return "";
  });
  ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
  EXPECT_TRUE(ReadFile(file) == before) << "the file changed";
  SqliteSettings s("app", folder.path());
  // The child's write of 1 stayed in its memory, and the file still holds 77.
  EXPECT_EQ(s.GetInt("coins"), 77);
}

// Permission cases. As root they run in a child that has become nobody: root would pass them.
class SqlitePermissionTest : public ::testing::Test {
 protected:
  // The store is closed at the end of this function, so the caller can change modes on a file that
  // nobody has open.
  void WriteStore(const std::filesystem::path& data) {
    SqliteSettings s("app", data);
    s.SetInt("coins", 12);
    s.SetString("profile", R"({"Loots":{}})");
    ASSERT_TRUE(s.Save());
  }
  void Run(const std::function<std::string()>& body) {
    // Must come before the child starts: the child gives up root and could otherwise fail on
    // ownership and not on the mode under test.
    GiveTreeToChildUser(folder.path());
    const ChildOutcome outcome = RunInChild(body, true);
    // Skipping returns from Run only, so the lines after it in the test still execute and restore
    // the modes.
    if (outcome.skipped) GTEST_SKIP() << outcome.failure;
    EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
  }
  // The body of a destructor runs before the members are destroyed, so the modes are widened again
  // before TempFolder removes the tree. The error code keeps a folder that can't be read from
  // throwing here.
  ~SqlitePermissionTest() override {
    // Give the tree back to the test so it can be removed.
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path(), ec))
      ::chmod(entry.path().c_str(), entry.is_directory() ? 0700 : 0600);
    ::chmod(folder.path().c_str(), 0700);
  }
  TempFolder folder;
};

TEST_F(SqlitePermissionTest, UnreadableFileIsLeftWhereItIs) {
  const auto data = folder.path() / "data";
  WriteStore(data);
  const auto file = data / "settings.db";
  // Read while the file still has its normal mode, since mode 0 would shut out an ordinary user
  // here too.
  const std::string before = ReadFile(file);
  ::chmod(file.c_str(), 0);
  Run([&]() -> std::string {
    ScopedLogCapture log;
    SqliteSettings s("app", data);
    // The store must be in neither state: a persistent store writes to the file, and a read-only
    // one has at least loaded it.
    if (s.IsPersistent() || s.IsReadOnly()) return "a mode-000 file was opened";
    // The memory store starts empty, so a key here would mean that the file was read after all.
    if (s.HasKey("coins")) return "values came from nowhere";
    if (!log->ContainsSubstring("the file is left as it is and settings are kept in memory only"))
      return "no warning that the store runs on memory";
    if (log->ContainsSubstring("moved it to")) return "the file was moved aside";
    return "";
  });
  ::chmod(file.c_str(), 0600);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
  EXPECT_TRUE(ReadFile(file) == before) << "the file changed";
}

TEST_F(SqlitePermissionTest, FolderThatCannotBeSearchedGivesAWarningAndMemory) {
  const auto data = folder.path() / "data";
  WriteStore(data);
  ::chmod(data.c_str(), 0600);  // readable, but no file in it can be reached
  Run([&]() -> std::string {
    ScopedLogCapture log;
    SqliteSettings s("app", data);  // must not throw
    if (s.IsPersistent()) return "a file was opened";
    if (!log->ContainsSubstring("Failed to open settings '" + (data / "settings.db").string() +
                                "': cannot look the file up: "))
      return "no warning naming the folder trouble";
    return "";
  });
  ::chmod(data.c_str(), 0700);
  // Checked after the folder can be searched again; before that, exists() would throw a permission
  // error.
  EXPECT_FALSE(std::filesystem::exists(data / "settings.db.corrupt-1"));
}

TEST_F(SqlitePermissionTest, ReadOnlyFolderLoadsTheStoreAndSaysOnceThatNothingIsSaved) {
  const auto data = folder.path() / "data";
  WriteStore(data);
  const auto file = data / "settings.db";
  // Mode 0555 lets the child reach and read the file but not create or rename anything beside it.
  const std::string before = ReadFile(file);
  ::chmod(data.c_str(), 0555);
  Run([&]() -> std::string {
    ScopedLogCapture log;
    SqliteSettings s("app", data);
    // Being read-only differs from running on memory alone: the stored values are loaded, and just
    // the way back to the file is closed.
    if (!s.IsReadOnly()) return "not opened read-only";
    if (s.GetInt("coins") != 12 || s.GetString("profile") != R"({"Loots":{}})")
      return "the stored values were not loaded";
    // The player should hear about this once, so the log must hold exactly one line, and that line
    // a warning.
    if (log->entries().size() != 1 || log->entries()[0].level != LogLevel::Warning ||
        log->entries()[0].text.find("progress can't be saved") == std::string::npos)
      return "expected one warning that progress can't be saved, got " +
             std::to_string(log->entries().size()) + " lines";
    s.SetInt("coins", 13);
    // Changes apply for the rest of the session, although the file keeps 12.
    if (s.GetInt("coins") != 13) return "writes are not kept in memory";
    if (s.Save()) return "Save reported success";
    // Save may be called often, so a failure already announced on open must not log again.
    if (log->entries().size() != 1) return "Save warned again";
    return "";
  });
  ::chmod(data.c_str(), 0700);
  EXPECT_TRUE(ReadFile(file) == before) << "the file changed";
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
}

// The folder is writable here and just the file is not, so the store could move the file aside; it
// must load it instead.
TEST_F(SqlitePermissionTest, ReadOnlyFileIsLoadedReadOnly) {
  const auto data = folder.path() / "data";
  WriteStore(data);
  const auto file = data / "settings.db";
  ::chmod(file.c_str(), 0444);
  Run([&]() -> std::string {
    ScopedLogCapture log;
    SqliteSettings s("app", data);
    if (!s.IsReadOnly()) return "not opened read-only";
    if (s.GetInt("coins") != 12) return "the stored values were not loaded";
    if (!log->ContainsSubstring("progress can't be saved")) return "no warning";
    return "";
  });
  ::chmod(file.c_str(), 0600);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
  // Once the owner may write again, the same file opens with its value intact.
  SqliteSettings s("app", data);
  EXPECT_EQ(s.GetInt("coins"), 12);
}

TEST(SqliteSettings, PlacesFileUnderXdgDataHomeOrHome) {
  TempFolder folder;
  // Named strings, because the cases below keep pointers from c_str() that stay valid only as long
  // as these live.
  const std::string xdg = (folder.path() / "xdg").string();
  const std::string home = (folder.path() / "home").string();
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
  // A usable XDG_DATA_HOME wins over HOME. Unset, empty and relative values are all treated as
  // absent and lead to .local/share under HOME.
  const std::vector<Case> cases = {
      {"xdg", xdg.c_str(), home.c_str(), folder.path() / "xdg" / "MyGame" / "settings.db"},
      {"no xdg", nullptr, home.c_str(),
       folder.path() / "home" / ".local" / "share" / "MyGame" / "settings.db"},
      {"empty xdg", "", home.c_str(),
       folder.path() / "home" / ".local" / "share" / "MyGame" / "settings.db"},
      {"relative xdg", "rel/dir", home.c_str(),
       folder.path() / "home" / ".local" / "share" / "MyGame" / "settings.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
    ScopedEnv homeEnv("HOME", c.home);
    {
      // No folder is given, so the location comes from the environment, with the application name
      // as the last folder.
      SqliteSettings s("MyGame");
      EXPECT_EQ(s.path(), c.expected);
      s.SetString("where", c.name);
      ASSERT_TRUE(s.Save());
    }
    // The folders did not exist before, so this also shows that the whole chain was created.
    EXPECT_TRUE(std::filesystem::is_regular_file(c.expected));
    SqliteSettings s("MyGame");
    EXPECT_EQ(s.GetString("where"), c.name);
  }
}

TEST(SqliteSettings, WithoutAUsableFolderKeepsWorkingInMemoryAndSaveReportsFailure) {
  TempFolder folder;
  // A plain file stands where a parent folder is needed, so creating "sub" below it fails, even
  // for root.
  WriteFile(folder.path() / "plainfile", "x");
  struct Case {
    const char* name;
    std::filesystem::path folder;
    const char* home;
    const char* expectedLog;
  };
  // The first case passes a folder that can't be made. The second passes none and also clears HOME
  // and XDG_DATA_HOME, so no location can be worked out. Both must end in the same memory mode,
  // with different warnings.
  const std::vector<Case> cases = {
      {"folder under a file", folder.path() / "plainfile" / "sub", "/unused",
       "Failed to create folder '"},
      {"no HOME", {}, nullptr, "Failed to locate settings folder for 'app': "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
    ScopedEnv homeEnv("HOME", c.home);
    ScopedLogCapture log;
    SqliteSettings s("app", c.folder);
    EXPECT_TRUE(log->ContainsSubstring(c.expectedLog));
    EXPECT_FALSE(s.IsPersistent());
    s.SetInt("k", 3);
    // The game can go on with its settings for this session; it is Save that reports the loss.
    EXPECT_EQ(s.GetInt("k"), 3);
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(log->ContainsSubstring("Failed to save settings '"));
  }
}

}  // namespace
}  // namespace engine
