/*
 * Checks that the settings and statistics managers read and write the profile records they are
 * built over. The tests make a record, construct the manager on it and then compare both sides, so
 * a value kept only in the manager would show. The chosen language also lives in the shared
 * localisation, which is why languages and locale are set before a settings manager is built. Play
 * time grows with the driver's frames, while kills pass from a battle's events into its stats and
 * are then merged into the totals.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "foundation/LocalizationManager.h"
#include "progression/GameEvents.h"
#include "progression/GameStats.h"
#include "progression/PlayerItemInventory.h"
#include "progression/PlayerSettingsManager.h"
#include "progression/PlayerStatsManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/SettingsProfile.h"
#include "progression/StatsProfile.h"
#include "tests/progression/ProgressionFixture.h"
#include "tests/support/ScopedLocale.h"

using SettingsTest = ProgressionFixture;

TEST_F(SettingsTest, ANewProfileTakesTheDeviceLanguageWhenItIsShippedElseEnglish) {
  LocalizationManager::SetLanguages({{"English", "en", true}, {"French", "fr", true}});
  struct Case {
    const char* lang;
    const char* expected;
  };
  // Only the language part of the locale counts: fr_FR.UTF-8 is matched as fr and gives French.
  // German is not in the list, so it ends at English like the locales that name no language.
  const Case cases[] = {
      {"fr_FR.UTF-8", "French"}, {"fr", "French"}, {"de_DE.UTF-8", "English"},
      {"C", "English"},          {"", "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    const ScopedLocale locale(c.lang);
    // The current language is shared by all cases. Without this reset, French from an earlier case
    // could still be set when a later one begins.
    LocalizationManager::SetCurrentLanguage("English");
    SettingsProfile record;
    PlayerSettingsManager settings(record);
    EXPECT_EQ(record.Language, c.expected);
    EXPECT_EQ(settings.Language(), c.expected);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.expected);
  }
}

TEST_F(SettingsTest, AStoredLanguageStaysWhenTheLocaleChangesAndSwitchesTheLocalisation) {
  LocalizationManager::SetLanguages({{"English", "en", true}, {"French", "fr", true}});
  // The device says English while the record says French, so a French result can only come from
  // the record.
  const ScopedLocale locale("en_US.UTF-8");
  SettingsProfile record;
  record.Language = "French";
  PlayerSettingsManager settings(record);
  EXPECT_EQ(settings.Language(), "French");
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "French");
  settings.SetLanguage("English");
  EXPECT_EQ(record.Language, "English");
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
}

TEST_F(SettingsTest, SwitchesReadAndWriteTheRecord) {
  SettingsProfile record;
  PlayerSettingsManager settings(record);
  EXPECT_TRUE(settings.MusicEnabled());
  EXPECT_TRUE(settings.SoundEnabled());
  EXPECT_FALSE(settings.BatterySavingEnabled());
  settings.SetMusicEnabled(false);
  settings.SetSoundEnabled(false);
  settings.SetBatterySavingEnabled(true);
  EXPECT_FALSE(record.MusicEnabled);
  EXPECT_FALSE(record.SoundEnabled);
  EXPECT_TRUE(record.BatterySavingEnabled);
}

TEST_F(SettingsTest, TimePlayedCountsWholeForegroundSeconds) {
  driver.SetDelta(0.1);
  StatsProfile record;
  record.TimePlayedSec = 100;
  PlayerStatsManager stats(record);
  // 107 frames of 0.1 seconds make 10.7, of which 10 whole seconds are added: 100 becomes 110.
  driver.Step(107);  // 10.7 s
  stats.OnAppPause();
  EXPECT_EQ(record.TimePlayedSec, 110);
  // Time in the background does not count; half a second after resuming is dropped.
  driver.Step(50);
  stats.OnAppResume();
  driver.Step(5);
  stats.OnAppPause();
  EXPECT_EQ(record.TimePlayedSec, 110);
  stats.OnAppResume();
  driver.Step(25);
  // 25 frames make 2.5 seconds, so 2 are added. The 0.7 and 0.5 dropped earlier are not carried
  // over, or the total would be 113. Reading the time also writes it to the record, without
  // waiting for a pause.
  EXPECT_EQ(stats.GetTimePlayedSec(), 112);
  EXPECT_EQ(record.TimePlayedSec, 112);
}

TEST_F(SettingsTest, KillCountsAndTheFixedItems) {
  StatsProfile record;
  record.MonsterKills.Set("bat", 4);
  const PlayerStatsManager stats(record);
  EXPECT_EQ(stats.GetMonsterKillCount("bat"), 4);
  EXPECT_EQ(stats.GetMonsterKillCount("frog"), 0);
  // Asking about a monster that was never killed answers 0 without creating an entry, so lookups
  // do not fill the saved profile.
  EXPECT_FALSE(record.MonsterKills.Contains("frog"));

  Player& player = StartPlayer();
  const std::vector<LootProfile> items = player.ItemInventory().GetEquippedItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front().LootId, "lootItemBomb");
  EXPECT_EQ(items.front().Amount, 10);
  // The table has no bomb weapon: no view, and no record is made for it.
  EXPECT_TRUE(player.ItemInventory().GetEquippedWeapons().empty());
  EXPECT_EQ(player.WeaponManager().GetProfile("weapon04Bomb"), nullptr);
  EXPECT_FALSE(log->ContainsSubstring("weapon04Bomb"));
}

TEST_F(SettingsTest, ABattlesKillsAreAddedToTheTotals) {
  StatsProfile record;
  record.MonsterKills.Set("bat", 2);
  PlayerStatsManager stats(record);
  for (int battle = 0; battle < 2; ++battle) {
    // Each battle gets new events and new stats, so a merge adds only that battle's kills. Frogs
    // go 3, then 6, and bats 2 + 1 + 1 = 4.
    GameEvents events;
    GameStats game(events);
    for (int i = 0; i < 3; ++i) events.OnMonsterKilled("frog", "weapon01");
    events.OnMonsterKilled("bat", "weapon02");
    stats.MergeGameStats(game);
    EXPECT_EQ(stats.GetMonsterKillCount("frog"), 3 * (battle + 1));
  }
  EXPECT_EQ(stats.GetMonsterKillCount("bat"), 4);
  // Totals keep the order of first kills.
  std::vector<std::string> ids;
  for (const auto& [id, kills] : record.MonsterKills) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"bat", "frog"}));

  // A total at the largest count stays there.
  record.MonsterKills.Set("frog", std::numeric_limits<int32_t>::max() - 1);
  GameEvents events;
  GameStats game(events);
  for (int i = 0; i < 3; ++i) events.OnMonsterKilled("frog", "weapon01");
  stats.MergeGameStats(game);
  EXPECT_EQ(stats.GetMonsterKillCount("frog"), std::numeric_limits<int32_t>::max());
}
