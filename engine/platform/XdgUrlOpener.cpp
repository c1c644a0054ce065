/*
 * Starts xdg-open as a child process and blocks until it ends, turning its exit status into the
 * result. Each failing path logs its reason through Refuse before it returns false.
 */
#include "engine/platform/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {
void Refuse(std::string_view url, const std::string& reason) {
  Log::Warning("Failed to open '" + Printable(url) + "': " + reason);
}
}  // namespace

bool XdgUrlOpener::Open(std::string_view url) {
  if (url.empty()) {
    Refuse(url, "the address is empty");
    return false;
  }
  // xdg-open would read a leading '-' as one of its options, and a NUL cannot be passed at all.
  if (url.front() == '-' || url.find('\0') != std::string_view::npos) {
    Refuse(url, "not an address");
    return false;
  }
  std::string program = "xdg-open";
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp reports a failure as its return value rather than through errno, so that value is
  // what strerror gets.
  if (spawned != 0) {
    Refuse(url, "cannot start xdg-open: " + std::string(std::strerror(spawned)));
    return false;
  }
  int status = 0;
  pid_t waited = 0;
  // A signal can interrupt waitpid with EINTR while the child still runs, so the wait repeats.
  // Collecting the child also keeps it from staying a zombie.
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited == -1 && errno == EINTR);
  if (waited == -1) {
    Refuse(url, "cannot wait for xdg-open: " + std::string(std::strerror(errno)));
    return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFEXITED(status)) {
    Refuse(url, "xdg-open exited with status " + std::to_string(WEXITSTATUS(status)));
  } else {
    Refuse(url, "xdg-open was ended by a signal");
  }
  return false;
}

}  // namespace engine
