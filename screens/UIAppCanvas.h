#pragma once

#include "engine/core/Object.h"

// The root of the game's user interface in the scene "Game": every menu lives under its object,
// and popups made at run time from templates find it (the scene's one UIAppCanvas) to be placed
// under it. What it starts on creation and answers each frame comes with the home panel.
class UIAppCanvas final : public engine::Component {};
