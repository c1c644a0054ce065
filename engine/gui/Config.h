#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine::gui {

// Settings of the package UI, one set per engine (Config::Get()). Read when a widget is made or
// a sound is played, so change them before building the UI they should apply to.
struct Config {
  // The font of text fields that name none ("" is the engine's default font).
  std::string defaultFont;
  // Text fields get the font material "Outline" when set, else "NoOutline".
  bool textOutline = false;
  // The colour of a modal layer laid under a window, for whoever lays one.
  Color modalLayerColor{0, 0, 0, 0.4f};
  // Played by every button without a sound of its own: a sound item's address ("ui://Pkg/name")
  // or a clip path; "" for none.
  std::string buttonSound;
  float buttonSoundVolumeScale = 1;
  // The volume of the root's own sound source, which ignores the listener pause: the UI's
  // clicks go on while the game's sound is held.
  float soundVolume = 1;
  // The root canvas's sorting order, above the game's screens.
  int rootSortingOrder = 100;

  static Config& Get();
};

}  // namespace engine::gui
