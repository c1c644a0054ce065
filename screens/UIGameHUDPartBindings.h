#pragma once

#include <memory>

#include "screens/UIGameHUDParts.h"

class UIStatusBarCharacter;
class UIWeaponStatusPanel;

// The battle presentation's real parts bound to the HUD's interfaces; each holds its part weakly.
std::unique_ptr<UIGameHUDHeroBar> BindHeroBar(UIStatusBarCharacter& bar);
std::unique_ptr<UIGameHUDWeaponBanner> BindWeaponBanner(UIWeaponStatusPanel& banner);
