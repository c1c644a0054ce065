/*
 * Routes the static calls to one process-wide backend and remembers the last orientation asked
 * for. The backend is made on first use, and again after a null SetBackend, so no setup call is
 * needed.
 */
#include "engine/platform/Screen.h"

#include <utility>

namespace engine {

namespace {

bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

struct ScreenState {
  std::unique_ptr<ScreenBackend> backend;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

void ScriptedScreen::RequestOrientation(ScreenOrientation orientation) {
  requests_.push_back(orientation);
  if (!rotates_) return;
  const bool landscape = width_ > height_;
  // At 1080 x 1920, LandscapeLeft swaps to 1920 x 1080, and LandscapeRight after it changes
  // nothing.
  if (IsLandscape(orientation) != landscape) std::swap(width_, height_);
}

ScreenBackend& Screen::backend() {
  ScreenState& s = State();
  if (!s.backend) s.backend = std::make_unique<ScriptedScreen>(1080, 1920, false);
  return *s.backend;
}

int Screen::width() { return backend().width(); }
int Screen::height() { return backend().height(); }
// The last request, not what the backend shows; replacing the backend keeps it.
ScreenOrientation Screen::orientation() { return State().orientation; }

void Screen::SetOrientation(ScreenOrientation orientation) {
  State().orientation = orientation;
  backend().RequestOrientation(orientation);
}

void Screen::SetBackend(std::unique_ptr<ScreenBackend> backend) {
  State().backend = std::move(backend);
}

}  // namespace engine
