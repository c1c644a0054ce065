#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {

// Runs our own Xvfb when no display is given. -displayfd lets the server pick a free display
// number and tell it back, so tests running in parallel never race for one. The server never
// outlives the thread that started it (a test that aborts or times out takes it along), and
// Stop waits for it to be gone.
class OwnXServer final {
 public:
  bool Start(std::string& error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      error = "Failed to start Xvfb: no pipe";
      return false;
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);  // the parent is already gone
      // Descriptor 3 is the one Xvfb keeps; nothing else of ours (a sanitizer's pipe to its
      // symbolizer, say) may stay open in it.
      if (fds[1] == 3)
        fcntl(3, F_SETFD, 0);
      else
        dup2(fds[1], 3);
      close_range(4, ~0U, 0);
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) dup2(devnull, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1280x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      error = "Failed to start Xvfb: fork failed";
      return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      error = "Failed to start Xvfb: it reported no display (is the xvfb package installed?)";
      Stop();
      return false;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    return true;
  }
  // Ends the server and reaps it: asked first, killed after two seconds.
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      bool gone = false;
      for (int i = 0; i < 200 && !gone; ++i) {
        gone = waitpid(pid_, &status, WNOHANG) == pid_;
        if (!gone) usleep(10000);
      }
      if (!gone) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
    pid_ = -1;
  }
  const std::string& display() const { return display_; }
  pid_t pid() const { return pid_; }
  // For an owner that reaps every child itself: the server has been waited for.
  void Reaped() { pid_ = -1; }
  ~OwnXServer() { Stop(); }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace engine
