// The credential stores: memory, the private file and the desktop's secret service.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileCredentialStore.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/platform/SecretServiceCredentialStore.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::testing_support::TempFolder;

// What every store must do, on a fresh, empty one.
void CheckStore(engine::CredentialStore& store) {
  // A name that was never set must read as nullopt, which is distinct from an empty string. The
  // store passed in must hold neither name used here, or the checks fail at once.
  EXPECT_EQ(store.Get("user_last_password"), std::nullopt);
  EXPECT_TRUE(store.Set("user_last_password", "secret1"));
  // The line break and the non-ASCII letter must come back byte for byte, so a store that writes
  // text has to encode its values.
  EXPECT_TRUE(store.Set("other", "a\nb c é"));
  EXPECT_EQ(store.Get("user_last_password"), "secret1");
  EXPECT_EQ(store.Get("other"), "a\nb c é");
  // A second Set under the same name replaces the value; it must neither fail nor keep the old
  // one.
  EXPECT_TRUE(store.Set("user_last_password", "secret2"));
  EXPECT_EQ(store.Get("user_last_password"), "secret2");
  EXPECT_TRUE(store.Delete("user_last_password"));
  // Deleting an absent name still counts as success, so callers need not look first.
  EXPECT_TRUE(store.Delete("never set"));
  EXPECT_EQ(store.Get("user_last_password"), std::nullopt);
  EXPECT_TRUE(store.Set("user_last_password", "secret3"));
  // Both names hold a value at this point, one set just above and one kept since the start, so
  // Clear has to remove more than the latest entry.
  EXPECT_TRUE(store.Clear());
  EXPECT_EQ(store.Get("user_last_password"), std::nullopt);
  EXPECT_EQ(store.Get("other"), std::nullopt);
}

TEST(MemoryCredentialStore, KeepsSetsDeletesAndClears) {
  engine::MemoryCredentialStore store;
  CheckStore(store);
}

TEST(FileCredentialStore, KeepsSecretsInAPrivateFileAcrossInstances) {
  TempFolder folder;
  // Nothing here creates the "data" folder: the store has to make it along with the file.
  const std::filesystem::path file = folder.path() / "data" / "credentials";
  {
    engine::FileCredentialStore store(file);
    CheckStore(store);
    // CheckStore ends with a cleared store, so the value for the second instance is set after it.
    ASSERT_TRUE(store.Set("user_last_password", "pässwörd 1"));
  }
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits of st_mode. What is left must be 0600: read and write for
  // the owner, nothing for anyone else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("pässwörd"), std::string::npos) << "not in clear";

  // The first instance ended with its block, so this one has to find the value on disk.
  engine::FileCredentialStore again(file);
  EXPECT_EQ(again.Get("user_last_password"), "pässwörd 1");
  EXPECT_TRUE(again.Clear());
  // A third instance shows that Clear reached the file and not just the state held by "again".
  EXPECT_EQ(engine::FileCredentialStore(file).Get("user_last_password"), std::nullopt);
}

TEST(CredentialStore, EachRunStartsWithAnEmptyMemoryStore) {
  {
    // The inner block ends the first run before the second Engine is built; the secret must go
    // with it.
    engine::Engine engine;
    EXPECT_EQ(engine::Credentials().kind(), "memory");
    engine::Credentials().Set("user_last_password", "secret1");
  }
  engine::Engine engine;
  EXPECT_EQ(engine::Credentials().Get("user_last_password"), std::nullopt);
}

TEST(CredentialStore, WithoutASessionBusThePlatformStoreIsTheFile) {
  TempFolder folder;
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because the pointer from getenv may no longer be valid once the variable is unset.
  // Afterwards "bus" serves just to tell whether there was a value to put back.
  const std::string saved = bus ? bus : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  std::unique_ptr<engine::CredentialStore> store =
      engine::CreatePlatformCredentialStore(folder.path().string(), "rb-test");
  // Restored before the first ASSERT, since a failing one returns at once and would leave later
  // tests without the variable.
  if (bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->kind(), "file");
  ASSERT_TRUE(store->Set("user_last_password", "secret1"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "credentials"));
}

// Runs under its own session bus with an unlocked keyring: the test starts itself again inside
// dbus-run-session, with gnome-keyring-daemon in a private home.
TEST(SecretServiceCredentialStore, KeepsSecretsInTheSessionsSecretService) {
  // The variable tells two roles apart: without it this process is the parent that sets up the
  // session, with it the child that runs the checks further down.
  if (std::getenv("RB_SECRET_SERVICE_CHILD") == nullptr) {
    if (std::system("command -v dbus-run-session >/dev/null && "
                    "command -v gnome-keyring-daemon >/dev/null") != 0) {
      GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
    }
    TempFolder home;
    char self[4096] = {};
    // readlink adds no terminator. The zeroed buffer and the byte held back keep "self" a proper C
    // string.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string h = home.path().string();
    // The binary's path follows the sh script as an extra argument, which the script sees as $0
    // and runs with exec. Status 77 is set aside for a daemon that fails to start, and the filter
    // limits the child to this one test.
    const std::string command =
        "cd '" + h + "' && mkdir -p run && chmod 700 run && HOME='" + h + "' XDG_DATA_HOME='" + h +
        "/data' XDG_RUNTIME_DIR='" + h +
        "/run' dbus-run-session -- sh -c '"
        "printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 "
        "|| exit 77; RB_SECRET_SERVICE_CHILD=1 exec \"$0\" "
        "--gtest_filter=SecretServiceCredentialStore.KeepsSecretsInTheSessionsSecretService' '" +
        std::string(self) + "' >'" + h + "/out.txt' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS has a meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    std::ifstream in(home.path() / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), {});
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the keyring daemon cannot start:\n" << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    // Exit status 0 is not enough: a run whose filter matches no test, or whose test is skipped,
    // ends with 0 as well.
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    return;
  }
  std::unique_ptr<engine::SecretServiceCredentialStore> store =
      engine::SecretServiceCredentialStore::Connect("rb-test");
  ASSERT_NE(store, nullptr) << "the session's secret service answers";
  CheckStore(*store);
  ASSERT_TRUE(store->Set("user_last_password", "secret1"));
  // Another application's secrets are its own.
  std::unique_ptr<engine::SecretServiceCredentialStore> other =
      engine::SecretServiceCredentialStore::Connect("rb-other");
  ASSERT_NE(other, nullptr);
  // The two connections differ only in the name given to Connect, so that name must keep their
  // secrets apart.
  EXPECT_EQ(other->Get("user_last_password"), std::nullopt);
  // Clear may touch only the entries of "rb-other"; the next check reads the "rb-test" secret
  // again.
  EXPECT_TRUE(other->Clear());
  EXPECT_EQ(engine::SecretServiceCredentialStore::Connect("rb-test")->Get("user_last_password"),
            "secret1")
      << "read back by a new connection";
  std::unique_ptr<engine::CredentialStore> platform =
      engine::CreatePlatformCredentialStore("/nonexistent", "rb-test");
  EXPECT_EQ(platform->kind(), "secret service");
  EXPECT_TRUE(store->Clear());
}

}  // namespace
