/*
 * Checks how an address reaches xdg-open, and what is reported when it does not. The fixture
 * prepares the script and a search path, but a test must put that path into PATH itself before it
 * calls Open. The "args" file left by the script shows whether it ran and what it was given, while
 * the captured log shows the warnings.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/XdgUrlOpener.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::testing_support::ScopedEnv;
using engine::testing_support::TempFolder;

// A stand-in xdg-open first on PATH: it writes its argument count and each argument (NUL
// terminated) next to itself, and exits with the status in XDG_STUB_STATUS.
class XdgUrlOpenerTest : public ::testing::Test {
 protected:
  XdgUrlOpenerTest() {
    folder.Write("bin/xdg-open",
                 "#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/../args\"\n"
                 "printf '%s\\n' \"$#\" > \"$out\"\n"
                 "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out\"; done\n"
                 "exit \"${XDG_STUB_STATUS:-0}\"\n");
    // Without the execute bit the script could not be started from PATH.
    chmod((folder.path() / "bin/xdg-open").c_str(), 0755);
    const char* old = std::getenv("PATH");
    // The old PATH stays behind the script's folder because the script itself needs dirname.
    path = (folder.path() / "bin").string() + ":" + (old ? old : "/usr/bin:/bin");
  }

  bool StubRan() const { return std::filesystem::exists(folder.path() / "args"); }

  TempFolder folder;
  std::string path;
  engine::ScopedLogCapture log;
};

TEST_F(XdgUrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  ScopedEnv env("PATH", path.c_str());
  // A shell would split this at the semicolon and run the part in $(...). Arriving unchanged as a
  // single argument shows that none was involved.
  const std::string url = "http://x/?a=1;b=$(id)";
  EXPECT_TRUE(engine::XdgUrlOpener().Open(url));
  ASSERT_TRUE(StubRan());
  // The final NUL is added as a string of length 1, since a plain literal would end before it.
  EXPECT_EQ(folder.Read("args"), "1\n" + url + std::string(1, '\0'));
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(XdgUrlOpenerTest, AFailingExitStatusIsAFailure) {
  ScopedEnv env("PATH", path.c_str());
  ScopedEnv status("XDG_STUB_STATUS", "3");
  EXPECT_FALSE(engine::XdgUrlOpener().Open("https://a.test/page"));
  EXPECT_TRUE(StubRan());
  EXPECT_TRUE(log->Contains("Failed to open 'https://a.test/page': xdg-open exited with status 3"));
}

TEST_F(XdgUrlOpenerTest, RefusesWhatIsNoAddressWithoutStartingAnything) {
  ScopedEnv env("PATH", path.c_str());
  struct Case {
    std::string url;
    std::string warning;
  };
  for (const Case& c :
       {Case{"", "Failed to open '': the address is empty"},
        Case{"--version", "Failed to open '--version': not an address"},
        Case{std::string("http://a\0b", 10), "Failed to open 'http://a\\x00b': not an address"}}) {
    SCOPED_TRACE(c.warning);
    // Without this, a warning from an earlier case could satisfy a later one.
    log->Clear();
    EXPECT_FALSE(engine::XdgUrlOpener().Open(c.url));
    EXPECT_FALSE(StubRan());
    EXPECT_TRUE(log->Contains(c.warning));
  }
}

TEST_F(XdgUrlOpenerTest, NoOpenerOnThePathIsAFailure) {
  TempFolder empty;
  // PATH is replaced as a whole, so an xdg-open installed on the machine is not found either.
  ScopedEnv env("PATH", empty.path().c_str());
  EXPECT_FALSE(engine::XdgUrlOpener().Open("https://a.test/"));
  ASSERT_EQ(log->entries().size(), 1u);
  // rfind from position 0 can match only at the start, so this compares the beginning and leaves
  // the system's reason open.
  EXPECT_EQ(
      log->entries()[0].text.rfind("Failed to open 'https://a.test/': cannot start xdg-open: ", 0),
      0u)
      << log->entries()[0].text;
}

TEST(UrlOpener, TheCurrentOpenerCanBeReplacedAndRestored) {
  auto recording = std::make_unique<engine::RecordingUrlOpener>(false);
  // Taken before ownership moves; it must not be used after SetCurrent(nullptr) below.
  engine::RecordingUrlOpener* r = recording.get();
  engine::UrlOpener::SetCurrent(std::move(recording));
  EXPECT_FALSE(engine::UrlOpener::Current().Open("https://a.test/1"));
  EXPECT_EQ(r->opened(), std::vector<std::string>{"https://a.test/1"});
  engine::UrlOpener::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<engine::XdgUrlOpener*>(&engine::UrlOpener::Current()), nullptr);
}

}  // namespace
