#pragma once

#include <string>
#include <string_view>
#include <vector>

// A stand-in for the text localisation: the languages the game ships, the current one, and the
// device's language (engine::DeviceLanguage). It translates nothing yet; the player's language
// setting switches it, and the text table will read CurrentLanguage(). Per run of the engine.
class LocalizationManager final {
 public:
  struct Language {
    std::string Name;  // "English"
    std::string Code;  // "en"
    bool Enabled = true;
  };

  // The shipped languages; the game ships English.
  static const std::vector<Language>& Languages();
  // Replaces the shipped languages (content and tests); the current language becomes the first
  // enabled one unless it is still among them.
  static void SetLanguages(std::vector<Language> languages);

  // The shipped, enabled language that name stands for: the name itself, else, with
  // allowRegionDrop, the name without its region ("French (FR)" -> "French"); empty when none.
  static std::string GetSupportedLanguage(std::string_view name, bool allowRegionDrop = true);
  static bool HasLanguage(std::string_view name, bool allowRegionDrop = true) {
    return !GetSupportedLanguage(name, allowRegionDrop).empty();
  }

  // The device's language name with its region ("French (FR)"), empty when the locale names
  // none.
  static std::string GetCurrentDeviceLanguage();

  static const std::string& CurrentLanguage();
  // Switches to the language name stands for; a language not shipped leaves the current one.
  static void SetCurrentLanguage(std::string_view name);
};
