/*
 * Turns a POSIX locale text into an English language name and a region. Current picks the text
 * from the environment and hands it to FromLocale, which strips the suffixes, splits at the
 * underscore and looks the code up in a fixed table.
 */
#include "engine/core/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

struct Known {
  std::string_view code;
  std::string_view name;
};

// ISO 639-1 codes and the English names the localisation tables use for them.
// clang-format off
constexpr Known kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"}, {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"}, {"cs", "Czech"}, {"da", "Danish"}, {"de", "German"}, {"el", "Greek"},
    {"en", "English"}, {"es", "Spanish"}, {"et", "Estonian"}, {"eu", "Basque"},
    {"fa", "Persian"}, {"fi", "Finnish"}, {"fo", "Faroese"}, {"fr", "French"},
    {"he", "Hebrew"}, {"hi", "Hindi"}, {"hr", "Croatian"}, {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"}, {"ja", "Japanese"},
    {"ko", "Korean"}, {"lt", "Lithuanian"}, {"lv", "Latvian"}, {"ms", "Malay"},
    {"nb", "Norwegian"}, {"nl", "Dutch"}, {"nn", "Norwegian"}, {"no", "Norwegian"},
    {"pl", "Polish"}, {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},
    {"sk", "Slovak"}, {"sl", "Slovenian"}, {"sr", "Serbian"}, {"sv", "Swedish"},
    {"th", "Thai"}, {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    {"zh", "Chinese"},
};
// clang-format on

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: tolower is undefined for a negative char other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string DeviceLanguage::Name() const {
  if (language.empty()) return {};
  return region.empty() ? language : language + " (" + region + ")";
}

DeviceLanguage DeviceLanguage::FromLocale(const std::string& locale) {
  std::string_view s = locale;
  // "sr_RS@latin" becomes "sr_RS"; with neither mark the search gives npos and the whole text
  // stays.
  s = s.substr(0, s.find_first_of(".@"));
  const size_t underscore = s.find('_');
  const std::string code = Lower(s.substr(0, underscore));
  DeviceLanguage out;
  for (const Known& k : kLanguages) {
    // A code that matches no entry leaves the region empty too, so "xx_FR" yields nothing at all.
    if (k.code != code) continue;
    out.language = std::string(k.name);
    // Only the first underscore splits: "zh_Hant_TW" gives the region "Hant_TW".
    if (underscore != std::string_view::npos) out.region = std::string(s.substr(underscore + 1));
    break;
  }
  return out;
}

DeviceLanguage DeviceLanguage::Current() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    const std::string locale = value;
    // The search from position 0 tests for a prefix, so "C.UTF-8" counts as "C". Returning here
    // means a later variable is not consulted, even if it names a language.
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};
    return FromLocale(locale);
  }
  return {};
}

}  // namespace engine
