#pragma once

#include <string_view>

namespace engine {
class Object;
}

// The home panel's templates: the settings and language popups, the ads, welcome-back and
// not-enough-loot popups, and the menu of the scene "Game" with every page, popup and the battle
// panel under the application canvas.
namespace HomeTemplates {

inline constexpr std::string_view kSettingsPanel = "UI/MenuSettingsPanel";
inline constexpr std::string_view kChooseLanguagePanel = "UI/MenuChooseLanguagePanel";
inline constexpr std::string_view kAdsPanel = "UI/AdsPanel";
inline constexpr std::string_view kWelcomeBackPopup = "UI/WelcomeBackPopup";
inline constexpr std::string_view kNotEnoughLootPopup = "UI/NotEnoughLootPopup";
// The debug menu's template, placed in the settings when some layer registers it.
inline constexpr std::string_view kMenuCheat = "UI/MenuCheat";
inline constexpr std::string_view kAll[] = {kSettingsPanel, kChooseLanguagePanel, kAdsPanel,
                                            kWelcomeBackPopup, kNotEnoughLootPopup};

// Where the play button stands on the home panel, from the screen's centre in design pixels.
inline constexpr float kPlayButtonSide = 240;
inline constexpr float kPlayButtonX = 0, kPlayButtonY = -580;

// Registers the templates above with the running engine's resources.
void Register();

// The menu under the canvas object of the scene "Game": the home panel, the pages, the settings,
// the battle panel, the hint text, the quest banner and the quit popup, then the UIAppCanvas over
// them, whose creation pushes the home panel. A page whose template is not registered is left
// out with a warning "Failed to place '<template>' in the home panel: no such template".
void BuildAppCanvas(engine::Object& canvas);

// Whether the scene "Game" gets its menu (the default, per run). A test of one screen on its own
// turns it off before the scene loads: the scene then holds the bare canvas, which pushes and
// sets up nothing.
bool BuildsMenu();
void SetBuildsMenu(bool builds);

}  // namespace HomeTemplates
