#pragma once

#include <string>

// The player's switches and language.
struct SettingsProfile {
  bool BatterySavingEnabled = false;
  bool MusicEnabled = true;
  bool SoundEnabled = true;
  std::string Language;
};
