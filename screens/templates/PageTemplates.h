#pragma once

#include <string_view>

// The templates of the collection pages (heroes, weapons), their boxes and popups, and the
// weapon unlocked panel. Pages hold their details popups as switched-off children; the pages,
// popups and the panel can each be placed on their own.
namespace PageTemplates {

inline constexpr std::string_view kWeaponBox = "UI/WeaponBox";
inline constexpr std::string_view kWeaponDetailsPopup = "UI/WeaponDetailsPopup";
inline constexpr std::string_view kLockedWeaponDetailsPopup = "UI/LockedWeaponDetailsPopup";
inline constexpr std::string_view kWeaponsPanel = "UI/WeaponsPanel";
inline constexpr std::string_view kWeaponUnlockedPanel = "UI/WeaponUnlockedPanel";
inline constexpr std::string_view kHeroBox = "UI/HeroBox";
inline constexpr std::string_view kHeroDetailsPopup = "UI/HeroDetailsPopup";
inline constexpr std::string_view kHeroesPanel = "UI/HeroesPanel";
inline constexpr std::string_view kAll[] = {
    kWeaponBox,        kWeaponDetailsPopup,  kLockedWeaponDetailsPopup,
    kWeaponsPanel,     kWeaponUnlockedPanel, kHeroBox,
    kHeroDetailsPopup, kHeroesPanel};

// Registers them with the running engine's resources.
void RegisterPageTemplates();

}  // namespace PageTemplates
