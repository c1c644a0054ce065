/*
 * Advances the engine in whole frames of a fixed delta, with all running and key or tap input
 * going through Step. The loops end once the engine has shut down, so a quit cuts a run short.
 */
#include "engine/backend/headless/HeadlessDriver.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames && !engine_.isShutDown(); ++i) {
    engine_.Step(delta_);
    if (engine_.quitRequested()) engine_.Shutdown();
  }
}

void HeadlessDriver::RunFor(double seconds) {
  if (!(delta_ > 0)) {
    // Frames of no time would never reach the end.
    Log::Warning("Failed to run for " + std::to_string(seconds) +
                 " s: the frame delta is not positive");
    return;
  }
  // The small margin absorbs rounding in the summed deltas, which could otherwise cost an extra
  // frame.
  const double end = engine_.time().realtime + seconds - 1e-9;
  while (engine_.time().realtime < end && !engine_.isShutDown()) Step();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames && !engine_.isShutDown(); ++i) {
    Step();
    // Tested only after a frame, so one runs even if the predicate already holds.
    if (predicate()) return true;
  }
  return false;
}

void HeadlessDriver::Tap(Vec2 screen) {
  PointerDown(screen);
  Step();
  PointerUp(screen);
  Step();
}

void HeadlessDriver::PressKey(Key key) {
  KeyDown(key);
  Step();
  KeyUp(key);
  Step();
}

}  // namespace engine
