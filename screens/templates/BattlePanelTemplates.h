#pragma once

#include <string_view>

// The battle's screens in the scene "Game": the battle panel (the HUD with its waves bar, pause
// button, combo text, intro panel and debug text, the pause popup and the continue offer),
// inactive until the home panel's transition into the battle; the end panel beside it; and the
// debug menu's template.
namespace BattlePanelTemplates {

inline constexpr std::string_view kBattlePanel = "UI/BattlePanel";
inline constexpr std::string_view kEndGamePanel = "UI/EndGamePanel";
inline constexpr std::string_view kMenuCheat = "UI/MenuCheat";
// The objects the scene holds.
inline constexpr std::string_view kBattlePanelName = "BattlePanel";
inline constexpr std::string_view kEndGamePanelName = "EndGamePanel";

// Registers the templates with the running engine's resources.
void Register();
// Puts the battle panel (inactive) and the end panel (inactive) under the scene's UIAppCanvas.
void AddToGameScene();

}  // namespace BattlePanelTemplates
