#include "engine/backend/sdl/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::WaitBeforeNextFrame(double now, double period) {
  if (period <= 0) {
    Reset();
    return 0;
  }
  if (next_ < 0 || period != period_) next_ = now;
  period_ = period;
  next_ += period;
  if (now > next_ + period) next_ = now;           // a stall: start over from now
  if (next_ - now > period) next_ = now + period;  // the clock went back
  return std::max(0.0, next_ - now);
}

double FramePeriod(int targetFrameRate, int vSyncCount, int displayRefreshRate) {
  if (vSyncCount > 0) {
    const int refresh = displayRefreshRate > 0 ? displayRefreshRate : 60;
    // A little short of the refresh, so that the sleep never fights a working vertical sync;
    // where presenting does not block (virtual displays), it still holds the rate.
    return 0.98 * vSyncCount / refresh;
  }
  const int fps = targetFrameRate > 0 ? targetFrameRate : 60;
  return 1.0 / fps;
}

}  // namespace engine
