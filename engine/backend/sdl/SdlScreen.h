#pragma once

#include "engine/platform/Screen.h"

struct SDL_Window;

namespace engine {

// The window as the platform's screen: a turn between portrait and landscape swaps the window's
// sides. The picture inside keeps its letterboxed design aspect.
class SdlScreen final : public ScreenBackend {
 public:
  explicit SdlScreen(SDL_Window* window) : window_(window) {}
  int width() const override;
  int height() const override;
  void RequestOrientation(ScreenOrientation orientation) override;

 private:
  SDL_Window* window_;
};

}  // namespace engine
