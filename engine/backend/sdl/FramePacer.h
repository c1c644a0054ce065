#pragma once

namespace engine {

// Sleep-based frame pacing on a fixed schedule of deadlines, so that short oversleeps do not
// lower the rate: a frame that ends late gets a shorter wait next time. A frame that runs more
// than a whole period past its deadline (a stall: a debugger, a dragged window, a suspended
// laptop) restarts the schedule instead of racing through frames to catch up.
class FramePacer final {
 public:
  // How long to wait, given the time now (seconds on a monotonic clock) and the wanted frame
  // period; a period of 0 or less means no pacing.
  double WaitBeforeNextFrame(double now, double period);
  void Reset() { next_ = -1; }

 private:
  double next_ = -1;
  double period_ = 0;
};

// The frame period for the engine's settings: vSyncCount > 0 follows the display (refresh rate
// divided by the count), else targetFrameRate, with the platform default for -1 (60 frames per
// second on the desktop; an unpaced loop would spin a core).
double FramePeriod(int targetFrameRate, int vSyncCount, int displayRefreshRate);

}  // namespace engine
