/*
 * Turns POSIX locale text, given directly or taken from the environment, into a language name with
 * its region in brackets, or an empty name if no language is recognised.
 */
#include <gtest/gtest.h>

#include "engine/core/DeviceLanguage.h"
#include "tests/support/ScopedLocale.h"

TEST(DeviceLanguage, ReadsTheLanguageAndRegionOfALocaleText) {
  struct Case {
    const char* locale;
    const char* name;
  };
  // The encoding and the @ modifier are dropped. The language code matches in either case while
  // the region is kept as written, so "EN_us.utf8" gives "English (us)".
  const Case cases[] = {
      {"fr_FR.UTF-8", "French (FR)"},
      {"de", "German"},
      {"pt_BR", "Portuguese (BR)"},
      {"EN_us.utf8", "English (us)"},
      {"sr_RS@latin", "Serbian (RS)"},
      {"xx_YY.UTF-8", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::DeviceLanguage::FromLocale(c.locale).Name(), c.name) << c.locale;
}

TEST(DeviceLanguage, TakesTheFirstOfLcAllLcMessagesAndLangThatIsSet) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* name;
  };
  // An empty variable counts as unset, so the second row falls through to fr_FR. "POSIX" counts as
  // set: it ends the search without a language although LANG holds es_ES.
  const Case cases[] = {
      {"de_DE.UTF-8", "fr_FR", "es_ES", "German (DE)"},
      {"", "fr_FR", "es_ES", "French (FR)"},
      {nullptr, nullptr, "es_ES.UTF-8", "Spanish (ES)"},
      {nullptr, nullptr, "C.UTF-8", ""},
      {"POSIX", nullptr, "es_ES", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    const ScopedLocale locale(c.lcAll, c.lcMessages, c.lang);
    EXPECT_EQ(engine::DeviceLanguage::Current().Name(), c.name)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}
