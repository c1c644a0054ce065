#pragma once

#include <string_view>

// The templates of the menu's HUD, hero box, world carousel, quest popup and museum, for the
// home panel (and whoever else) to place.
namespace MenuTemplates {

inline constexpr std::string_view kMenuHudPanel = "UI/MenuHudPanel";
inline constexpr std::string_view kMenuHudNotification = "UI/MenuHudNotification";
inline constexpr std::string_view kCurrentHeroBox = "UI/CurrentHeroBox";
inline constexpr std::string_view kWorldSelector = "UI/WorldSelector";
inline constexpr std::string_view kWorldPage = "UI/WorldPage";
inline constexpr std::string_view kQuestPopup = "UI/UIQuestPopup";
inline constexpr std::string_view kQuestBox = "UI/MonsterQuestBox";
inline constexpr std::string_view kMuseumPanel = "UI/UIMuseumPanel";
inline constexpr std::string_view kMonsterCard = "UI/UIMonsterCard";

// Every template above that builds on its own, for the check that each has all its fields.
inline constexpr std::string_view kAll[] = {kMenuHudPanel,  kMenuHudNotification, kCurrentHeroBox,
                                            kWorldSelector, kWorldPage,           kQuestPopup,
                                            kQuestBox,      kMuseumPanel,         kMonsterCard};

void Register();

}  // namespace MenuTemplates
