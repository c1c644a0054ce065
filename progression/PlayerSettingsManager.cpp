/*
 * Keeps the language in step in two places, the saved record and the localisation, while the three
 * switches live in the record alone. The constructor settles the language, so Language() has its
 * value as soon as the object exists. The setters change the record in memory and do not write it
 * to storage.
 */
#include "progression/PlayerSettingsManager.h"

#include "foundation/LocalizationManager.h"
#include "progression/SettingsProfile.h"

PlayerSettingsManager::PlayerSettingsManager(SettingsProfile& settings) : _settings(settings) {
  if (!_settings.Language.empty()) {
    // The localisation keeps nothing across starts, so the stored choice is applied again.
    LocalizationManager::SetCurrentLanguage(_settings.Language);
    return;
  }
  const std::string device = LocalizationManager::GetSupportedLanguage(
      LocalizationManager::GetCurrentDeviceLanguage(), /*allowRegionDrop=*/true);
  // Going through SetLanguage also stores the choice, so once the profile is saved, later starts
  // keep it even if the device's language changes.
  SetLanguage(device.empty() ? "English" : device);
}

bool PlayerSettingsManager::BatterySavingEnabled() const { return _settings.BatterySavingEnabled; }
void PlayerSettingsManager::SetBatterySavingEnabled(bool enabled) {
  _settings.BatterySavingEnabled = enabled;
}
bool PlayerSettingsManager::MusicEnabled() const { return _settings.MusicEnabled; }
void PlayerSettingsManager::SetMusicEnabled(bool enabled) { _settings.MusicEnabled = enabled; }
bool PlayerSettingsManager::SoundEnabled() const { return _settings.SoundEnabled; }
void PlayerSettingsManager::SetSoundEnabled(bool enabled) { _settings.SoundEnabled = enabled; }

const std::string& PlayerSettingsManager::Language() const { return _settings.Language; }

void PlayerSettingsManager::SetLanguage(std::string language) {
  _settings.Language = std::move(language);
  // Reads the record because the argument has been moved from.
  LocalizationManager::SetCurrentLanguage(_settings.Language);
}
