/*
 * Reports the window size by asking SDL on each call, so a resize shows at once, and turns the
 * screen by swapping the sides.
 */
#include "engine/backend/sdl/SdlScreen.h"

#include <SDL.h>

namespace engine {

int SdlScreen::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int SdlScreen::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

void SdlScreen::RequestOrientation(ScreenOrientation orientation) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const bool landscape = orientation == ScreenOrientation::LandscapeLeft ||
                         orientation == ScreenOrientation::LandscapeRight;
  // Every non-landscape orientation counts as portrait. A 540 x 960 window asked for landscape
  // becomes 960 x 540; asked again it stays.
  if (landscape != (w > h) && w != h) SDL_SetWindowSize(window_, h, w);
}

}  // namespace engine
