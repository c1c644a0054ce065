#pragma once

#include "engine/core/Object.h"

class UIGameHUD;

// Puts the battle presentation's parts into the battle HUD: the hero's status bar at the top,
// the weapon bar along the bottom (slid by the HUD through its pivot) and the weapon banner over
// the screen, each made from its template under hud and handed to the HUD.
namespace BattleHudParts {
void AttachTo(engine::Object& hud, UIGameHUD& gameHud);
}
