#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

class UIGameWeapon;
namespace engine {
class Object;
}

// The battle screen's templates: the monsters' status bar, the floating texts, the battle
// effects, the hero's bar, the weapon bar and the weapon status banner of the HUD.
namespace BattleTemplates {

inline constexpr std::string_view kMonsterStatusBar = "BarMonsterCanvas";
inline constexpr std::string_view kHeroStatusBar = "UI/Battle/HeroStatusBar";
inline constexpr std::string_view kWeaponSelector = "UI/Battle/WeaponSelector";
// One weapon widget under a root of its own size (the widget is the root's child "Weapon").
inline constexpr std::string_view kWeapon = "UI/Battle/Weapon";
inline constexpr engine::Vec2 kWeaponSize{220, 260};
inline constexpr std::string_view kWeaponStatusPanel = "UI/Battle/WeaponStatusPanel";
// World units per canvas pixel of the bar and the texts.
inline constexpr float kWorldUnitsPerPixel = 0.005f;

// One weapon of the bar, a child of parent at pos: the button over the whole widget, its
// background and blink, the picture, the attack value on its background, the durability fill
// and number, the repair button with its "PriceText" and the look of an empty slot.
UIGameWeapon* BuildWeaponWidget(engine::Object& parent, const std::string& name, engine::Vec2 pos);

// Registers every template above, the floating texts and the "GameFX/" effects.
void Register();
// The weapon bar's template alone (Register includes it).
void RegisterWeaponBar();

}  // namespace BattleTemplates
