#pragma once

#include <string>

namespace engine {

// The device's language as the process locale names it: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty ("C" and "POSIX" name no language), in the form
// language[_REGION][.codeset][@modifier]. "fr_FR.UTF-8" gives the language "French" with the
// region "FR". A language code the engine does not know gives an empty language.
struct DeviceLanguage {
  std::string language;  // the language's English name, "French"
  std::string region;    // the region code as written, "FR"; empty when the locale names none

  // "French (FR)", or "French" without a region; empty when no language is known.
  std::string Name() const;

  // Read from the environment at each call, so a changed locale is seen at the next start.
  static DeviceLanguage Current();
  // The same rule over a locale text.
  static DeviceLanguage FromLocale(const std::string& locale);
};

}  // namespace engine
