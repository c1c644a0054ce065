#pragma once

#include <string>

struct SettingsProfile;

// The player's switches and language, read and written in the saved settings record.
class PlayerSettingsManager final {
 public:
  // A record without a language takes the device's when it is shipped (its region may be
  // dropped), else "English". The language, new or stored, becomes the localisation's current.
  explicit PlayerSettingsManager(SettingsProfile& settings);

  bool BatterySavingEnabled() const;
  void SetBatterySavingEnabled(bool enabled);
  bool MusicEnabled() const;
  void SetMusicEnabled(bool enabled);
  bool SoundEnabled() const;
  void SetSoundEnabled(bool enabled);

  const std::string& Language() const;
  // Stores the language and makes it the localisation's current one.
  void SetLanguage(std::string language);

 private:
  SettingsProfile& _settings;
};
