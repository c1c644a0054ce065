#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace engine::testing_support {

// What a body run in a child process reported.
struct ChildOutcome {
  bool skipped = false;  // the child could not be set up as asked; `failure` says why
  std::string failure;   // empty when the body passed
};

// Runs body in a forked child. The body returns "" when it passed, else what failed; a child that
// dies (std::terminate, a signal) fails too. The child ends with _exit, so nothing it does to the
// process (limits, users, descriptors) reaches the test.
//
// With `unprivileged`, a test running as root has the child drop to nobody (65534) first: root
// passes every permission check, so a permission case would prove nothing there. The files the
// child works on must then belong to that user (GiveTreeToChildUser).
inline ChildOutcome RunInChild(const std::function<std::string()>& body,
                               bool unprivileged = false) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {false, std::string("pipe failed: ") + std::strerror(errno)};
  const pid_t child = ::fork();
  if (child < 0) return {false, std::string("fork failed: ") + std::strerror(errno)};
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string report;
    char code = 'F';
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 ||
         ::geteuid() == 0)) {
      code = 'S';
      report = std::string("running as root, and the child cannot drop to an unprivileged user (") +
               std::strerror(errno) + "); root passes every permission check";
    } else {
      report = body();
    }
    if (code != 'S') code = report.empty() ? 'P' : 'F';
    [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &code, 1);
    n = ::write(pipeFds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (text.empty()) {
    if (WIFSIGNALED(status))
      return {false, "the child died of signal " + std::to_string(WTERMSIG(status))};
    return {false, "the child reported nothing (exit " + std::to_string(WEXITSTATUS(status)) + ")"};
  }
  return {text[0] == 'S', text[0] == 'P' ? std::string() : text.substr(1)};
}

// When the tests run as root, hands the tree to the user an unprivileged child runs as.
inline void GiveTreeToChildUser(const std::filesystem::path& root) {
  if (::geteuid() != 0) return;
  [[maybe_unused]] int ignored = ::chown(root.c_str(), 65534, 65534);
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
    ignored = ::lchown(entry.path().c_str(), 65534, 65534);
}

// Lowers the soft limit of open files so that no descriptor is left: every number below the
// limit is taken. Only for a child.
inline bool UseUpFileDescriptors() {
  int highest = 2;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec))
    highest = std::max(highest, std::atoi(entry.path().filename().c_str()));
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  limit.rlim_cur = static_cast<rlim_t>(highest + 1);
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  while (::dup(0) >= 0) {
  }
  return errno == EMFILE;
}

}  // namespace engine::testing_support
