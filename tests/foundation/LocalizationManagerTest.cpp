/*
 * Checks how language names are matched against the shipped list, with or without a region in
 * brackets, and how the current language follows changes to that list. The state is reached
 * through static calls, yet it starts afresh with each engine, so a test creates its engine before
 * touching it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "foundation/LocalizationManager.h"
#include "tests/support/ScopedLocale.h"

TEST(LocalizationManager, ShipsEnglishAndFindsLanguagesWithOrWithoutTheirRegion) {
  engine::Engine engine;
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
  EXPECT_EQ(LocalizationManager::GetSupportedLanguage("English (US)"), "English");
  // Passing false turns off the fallback that strips the region, so only the full name could
  // match.
  EXPECT_EQ(LocalizationManager::GetSupportedLanguage("English (US)", false), "");
  EXPECT_EQ(LocalizationManager::GetSupportedLanguage("French (FR)"), "");

  LocalizationManager::SetLanguages(
      {{"English", "en", true}, {"French", "fr", true}, {"German", "de", false}});
  EXPECT_EQ(LocalizationManager::GetSupportedLanguage("French (FR)"), "French");
  EXPECT_EQ(LocalizationManager::GetSupportedLanguage("French"), "French");
  EXPECT_FALSE(LocalizationManager::HasLanguage("German (DE)"));  // disabled
  EXPECT_FALSE(LocalizationManager::HasLanguage(""));

  LocalizationManager::SetCurrentLanguage("French (FR)");
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "French");
  LocalizationManager::SetCurrentLanguage("German");  // not shipped: stays
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "French");
  // Removing French from the list also takes it away as the current language, which moves to
  // English.
  LocalizationManager::SetLanguages({{"English", "en", true}});
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");

  const ScopedLocale locale("fr_FR.UTF-8");
  EXPECT_EQ(LocalizationManager::GetCurrentDeviceLanguage(), "French (FR)");
}

TEST(LocalizationManager, EachRunStartsFromTheShippedDefaults) {
  {
    engine::Engine engine;
    LocalizationManager::SetLanguages({{"French", "fr", true}});
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "French");
  }
  // The first engine has to be destroyed before this one starts, hence the inner scope; its
  // French-only list must not carry over.
  engine::Engine engine;
  EXPECT_EQ(LocalizationManager::Languages().size(), 1u);
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
}
