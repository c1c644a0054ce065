#pragma once

#include <cstdint>

#include "engine/core/Input.h"

namespace engine {

// The engine key for an SDL key code (SDL_Keycode), Key::Unknown for keys the engine has no
// name for. Escape and the phone's back key (SDLK_AC_BACK) stay apart; Input::backPressed
// listens to both.
Key KeyFromSdl(int32_t sdlKeycode);

}  // namespace engine
