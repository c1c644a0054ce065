/*
 * Translates SDL key codes to engine keys without keeping state: letters and digits by offset
 * within their ranges, the rest through a switch whose default is Key::Unknown.
 */
#include "engine/backend/sdl/SdlKeys.h"

#include <SDL_keycode.h>

namespace engine {

Key KeyFromSdl(int32_t code) {
  // The offset works only while Key::A onwards runs in alphabet order without gaps, as SDL's
  // letter codes do: SDLK_c is 2 past SDLK_a, giving Key::A + 2. Digits need the same from
  // Key::Num0.
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F2:
      return Key::F2;
    case SDLK_F3:
      return Key::F3;
    case SDLK_F4:
      return Key::F4;
    default:
      return Key::Unknown;
  }
}

}  // namespace engine
