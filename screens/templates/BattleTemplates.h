#pragma once

#include <string_view>

// The battle screen's templates: the monsters' status bar, the floating texts, the battle
// effects, the hero's bar, the weapon bar and the weapon status banner of the HUD.
namespace BattleTemplates {

inline constexpr std::string_view kMonsterStatusBar = "BarMonsterCanvas";
inline constexpr std::string_view kHeroStatusBar = "UI/Battle/HeroStatusBar";
inline constexpr std::string_view kWeaponSelector = "UI/Battle/WeaponSelector";
inline constexpr std::string_view kWeaponStatusPanel = "UI/Battle/WeaponStatusPanel";
// World units per canvas pixel of the bar and the texts.
inline constexpr float kWorldUnitsPerPixel = 0.005f;

// Registers every template above, the floating texts and the "GameFX/" effects.
void Register();
// The weapon bar's template alone (Register includes it).
void RegisterWeaponBar();

}  // namespace BattleTemplates
