// The bare SDL2 program of the floor benchmark, run as a process of its own so that its start-up
// and peak memory can be measured: it links SDL2 and SDL2_ttf only. After its first presented
// frame it writes CLOCK_MONOTONIC in nanoseconds to the descriptor of --report-fd, then draws the
// rest of --frames.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "bench/floor/BareFloor.h"

int main(int argc, char** argv) {
  bool software = false, labels = false;
  std::string pictures, font;
  int reportFd = -1, frames = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--software") {
      software = true;
    } else if (a == "--labels") {
      labels = true;
    } else if (a == "--pictures" && more) {
      pictures = argv[++i];
    } else if (a == "--font" && more) {
      font = argv[++i];
    } else if (a == "--report-fd" && more) {
      reportFd = std::atoi(argv[++i]);
    } else if (a == "--frames" && more) {
      frames = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  floor_scene::BareFloor floor;
  std::string error;
  if (!floor.Open(software, labels, pictures, font, error)) {
    std::fprintf(stderr, "floor: %s\n", error.c_str());
    return 1;
  }
  for (int f = 0; f < frames; ++f) {
    floor.Frame();
    if (f == 0 && reportFd >= 0) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const std::string line =
          std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) + "\n";
      if (write(reportFd, line.data(), line.size()) < 0) return 1;
      close(reportFd);
    }
  }
  floor.Close();
  SDL_Quit();
  return 0;
}
