// rb_testrun [--xserver] -- command [args...]
//
// Runs a command (the whole test run) so that it leaves no process behind, and with --xserver
// gives it one X server for all its window tests. With --xserver and no DISPLAY, it starts Xvfb
// and passes its display on. It is the subreaper of everything the command starts: a process
// whose parent ends first (the sanitizers' symbolizers outlive the test that started them, for
// one) becomes its child and is reaped here; once the command has ended, whatever of it still
// runs is asked to end, then killed, and reaped. The exit status is the command's.
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/OwnXServer.h"

extern char** environ;

namespace {

// Our children, from /proc: the command's leftovers once it has ended.
std::vector<pid_t> Children() {
  std::vector<pid_t> out;
  const pid_t self = getpid();
  DIR* proc = opendir("/proc");
  if (!proc) return out;
  while (const dirent* e = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
    if (pid <= 0) continue;
    const std::string path = "/proc/" + std::string(e->d_name) + "/stat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) continue;
    char buf[512] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    // "pid (name) state ppid ...": the name may hold spaces, so read from its closing bracket.
    const char* close = std::strrchr(buf, ')');
    if (n == 0 || !close) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(close + 1, " %c %d", &state, &ppid) == 2 && ppid == self) out.push_back(pid);
  }
  closedir(proc);
  return out;
}

// Reaps whatever has ended by now.
void ReapEnded(engine::OwnXServer& x) {
  pid_t r = 0;
  while ((r = waitpid(-1, nullptr, WNOHANG)) > 0)
    if (r == x.pid()) x.Reaped();
}

}  // namespace

int main(int argc, char** argv) {
  bool xserver = false;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string a = argv[first];
    if (a == "--xserver") {
      xserver = true;
    } else if (a == "--") {
      ++first;
      break;
    } else {
      break;
    }
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: %s [--xserver] -- command [args...]\n", argv[0]);
    return 2;
  }
  prctl(PR_SET_CHILD_SUBREAPER, 1);

  engine::OwnXServer x;
  const char* display = std::getenv("DISPLAY");
  if (xserver && (!display || !*display)) {
    std::string error;
    if (!x.Start(error))
      std::fprintf(stderr, "rb_testrun: %s; window tests start their own\n", error.c_str());
  }

  pid_t child = -1;
  if (posix_spawnp(&child, argv[first], nullptr, nullptr, argv + first, environ) != 0) {
    std::perror(argv[first]);
    return 127;
  }
  int status = 0;
  for (;;) {
    int s = 0;
    const pid_t r = waitpid(-1, &s, 0);
    if (r == child) {
      status = s;
      break;
    }
    if (r == x.pid()) x.Reaped();
    if (r < 0 && errno != EINTR) break;
  }

  // Leftovers: asked to end, given two seconds, then killed; all reaped.
  x.Stop();
  for (pid_t pid : Children()) kill(pid, SIGTERM);
  for (int i = 0; i < 200 && !Children().empty(); ++i) {
    ReapEnded(x);
    usleep(10000);
  }
  for (pid_t pid : Children()) kill(pid, SIGKILL);
  while (waitpid(-1, nullptr, 0) > 0) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
