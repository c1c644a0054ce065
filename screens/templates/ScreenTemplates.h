#pragma once

#include <string_view>

// The screens' content kit: object templates by resource path, the clips the screens play, and
// the objects of the scene "Game".
namespace ScreenTemplates {

inline constexpr std::string_view kConfirmationPopup = "UI/ConfirmationPopup";
inline constexpr std::string_view kInputPopup = "UI/InputPopup";
inline constexpr std::string_view kQuitAppPopup = "UI/QuitAppPopup";
inline constexpr std::string_view kTextOverlayPanel = "UI/TextOverlayPanel";
// Every template above, for the check that each builds without a missing field.
inline constexpr std::string_view kAll[] = {kConfirmationPopup, kInputPopup, kQuitAppPopup,
                                            kTextOverlayPanel};

// Registers the templates and the clips of the screens with the running engine's resources.
void RegisterScreenContent();
// The clip "attack" + id of every weapon of the loaded weapon table.
void RegisterWeaponAttackClips();
// The scene "Game": a screen-space canvas with the UIAppCanvas and the full-screen effect image
// "FullScreenEffects" (white, switched off).
void BuildGameScene();

}  // namespace ScreenTemplates
