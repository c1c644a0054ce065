// The order of the cache's durable write, seen from the calls it makes. This file defines fsync
// and rename for the whole test program: they forward to the C library and, while a test
// records, write down what they were asked to do.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ConfigsData.h"
#include "foundation/ConfigsManager.h"
#include "tests/foundation/ConfigsFixture.h"
#include "tests/support/TempFolder.h"

namespace {
// Null except while a test records. It points to a vector local to that test, so it must be null
// again before the vector goes.
std::vector<std::string>* recorded = nullptr;

std::string PathOf(int fd) {
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // readlink writes no terminating zero, so the string is built from the returned length; a
  // failure returns -1 and gives "?".
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : "?";
}
}  // namespace

extern "C" int fsync(int fd) {
  using Real = int (*)(int);
  // RTLD_NEXT finds the definition after this one, the C library's. Calling fsync by name here
  // would call this function again.
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
  if (recorded != nullptr) recorded->push_back("fsync " + PathOf(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  using Real = int (*)(const char*, const char*);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "rename"));
  if (recorded != nullptr) recorded->push_back(std::string("rename ") + from + " " + to);
  return real(from, to);
}

namespace {

using CacheWriteTest = ConfigsFixture;

TEST_F(CacheWriteTest, FlushedThenRenamedThenTheFolderFlushedOwnerOnly) {
  engine::testing_support::TempFolder folder;
  // The links under /proc give resolved paths, so the expected ones must be free of symbolic links
  // as well.
  const std::filesystem::path real = std::filesystem::canonical(folder.path());
  ConfigsManager::SetPersistentDataFolder(real / "data");
  // With a mask of 0 the system strips no permission bits, so the modes checked below are those
  // the save asked for. A mask of 077 would turn 0666 into 0600 and hide the difference.
  const mode_t previousMask = ::umask(0);
  std::vector<std::string> calls;
  recorded = &calls;
  ConfigsData data;
  data.Version = 5;
  data.HeroConfigs = "Id\nhero00";
  const bool saved = ConfigsManager::Instance().SaveToDiskCached(data);
  recorded = nullptr;
  ::umask(previousMask);
  ConfigsManager::SetPersistentDataFolder({});
  ASSERT_TRUE(saved);

  const std::filesystem::path cache = real / "data" / "Cache" / "master.bytes";
  // The content is flushed before the rename, so the final name never refers to unwritten data
  // after a crash; flushing the folder then makes the rename itself last.
  const std::vector<std::string> expected = {
      "fsync " + cache.string() + ".tmp",
      "rename " + cache.string() + ".tmp " + cache.string(),
      "fsync " + (real / "data" / "Cache").string(),
  };
  EXPECT_EQ(calls, expected);
  auto mode = [](const std::filesystem::path& p) {
    // Keeps the permission bits and drops the file type; -1 marks a path that can't be read and
    // equals no mode.
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  EXPECT_EQ(mode(real / "data"), 0700);
  EXPECT_EQ(mode(real / "data" / "Cache"), 0700);
  EXPECT_EQ(mode(cache), 0600);
  EXPECT_FALSE(std::filesystem::exists(cache.string() + ".tmp"));
  const auto back = ConfigsData::FromJson(folder.Read("data/Cache/master.bytes"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Version, 5);
}

}  // namespace
