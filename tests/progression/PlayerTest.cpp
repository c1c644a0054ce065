/*
 * Runs a whole Player on the headless engine and checks what it keeps between starts. A test
 * starts a player, changes it through its managers, saves, and then rebuilds it with Restart, so
 * the player's state has to pass through the stored profile text. Time comes from the fixture's
 * manual clock and frames from its driver, which makes elapsed periods exact. The wallet's push
 * count shows which ruby changes are reported to the shell.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/LocalizationManager.h"
#include "progression/Cloud.h"
#include "progression/LootData.h"
#include "progression/LootKeyManager.h"
#include "progression/MonsterMissionManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerRemoteRewardManager.h"
#include "progression/PlayerSettingsManager.h"
#include "progression/PlayerStatsManager.h"
#include "progression/TimeManager.h"
#include "progression/Timer.h"
#include "tests/progression/ProgressionFixture.h"
#include "tests/support/ScopedLocale.h"

namespace {

nlohmann::json Json(const std::string& text) { return nlohmann::json::parse(text); }

// Returns 0 when the record has no "q", because an amount of 0 is left out of the text. The record
// itself must exist: the profile is const, and operator[] on a const json object cannot add a
// missing key.
int LootAmount(const nlohmann::json& profile, const char* id) {
  const auto& loot = profile["Loots"]["Loots"][id];
  return loot.contains("q") ? loot["q"].get<int>() : 0;
}

}  // namespace

using PlayerTest = ProgressionFixture;

TEST_F(PlayerTest, ANewAccountAfterInit) {
  // Pins the locale, since a first start takes the language from the device and this test expects
  // English.
  const ScopedLocale locale("C");
  Player& player = StartPlayer();
  const nlohmann::json profile = Json(player.ToJson());
  EXPECT_EQ(LootAmount(profile, "lootRuby"), 100);
  EXPECT_EQ(LootAmount(profile, "lootKey"), 12);
  // Zero coins leave a record with only its id, so the whole object is compared; LootAmount would
  // give 0 for any record without "q".
  EXPECT_EQ(profile["Loots"]["Loots"]["lootCoin"], Json(R"({"LootId":"lootCoin"})"));
  EXPECT_EQ(profile["Settings"], Json(R"({"mu":true,"so":true,"lang":"English"})"));
  EXPECT_EQ(profile["annon"], Json("{}"));
  // The clock stands at 08:00, but the ruby limit carries midnight, the start of that UTC day.
  EXPECT_EQ(profile["LootLimits"],
            Json(R"({"w":[{"id":"lootRuby","t":{"ss":"2024-03-01T00:00:00.0000000Z"}}]})"));
  EXPECT_EQ(profile["Keys"], Json(R"({"sd":{"ss":"0001-01-01T00:00:00.0000000"}})"));
  EXPECT_EQ(profile["UID"], player.UID());
  EXPECT_EQ(Wallet().gemPushes(), 1);
  EXPECT_EQ(Wallet().lastGemTotal(), 100);
  EXPECT_EQ(player.LootKeyManager().KeyGenerationTimer(), nullptr);
  EXPECT_FALSE(player.IsBetaWarningSeen());
  EXPECT_EQ(player.RemoteRewardManager().PlayerId(), player.UID());
  // Init ends by allowing the shell's re-login; nothing is written before a save point.
  EXPECT_TRUE(login->isCanSignIn);
  EXPECT_FALSE(engine::Settings().HasKey(Player::kProfileKey));
  driver.Step(10);
  EXPECT_FALSE(engine::Settings().HasKey(Player::kProfileKey));
}

TEST_F(PlayerTest, ASecondStartKeepsWhatTheProfileHasAndDrawsANewUid) {
  Player& first = StartPlayer();
  // Zero differs from a new account's 100 rubies, so a second start that granted them again would
  // show here.
  first.LootManager().SetGems(0);
  first.LootManager().Add("lootCoin", 250, CurrencyReason::quest);
  first.SetBetaWarningSeen();
  first.Save();
  // Copied now, because Restart destroys the first player and leaves the reference to it dangling.
  const std::string firstUid = first.UID();
  const int pushes = Wallet().gemPushes();

  Player& second = Restart();
  EXPECT_NE(second.UID(), firstUid);
  EXPECT_EQ(second.LootManager().GetLoot("lootRuby").Amount(), 0);
  EXPECT_EQ(second.LootManager().GetLoot("lootCoin").Amount(), 250);
  EXPECT_TRUE(second.IsBetaWarningSeen());
  EXPECT_EQ(Wallet().gemPushes(), pushes);  // loading pushes nothing
}

TEST_F(PlayerTest, SaveWritesAndFlushesQuitWritesAndStampsTheMuseum) {
  // A stored card the museum table does not hold for that world: quit stamps it as well.
  Store(R"({"Museum":{"mu":[{"wId":"w00","m":[{"mId":"frog","mCC":3}]}]}})");
  Player& player = StartPlayer();
  EXPECT_FALSE(Json(Stored()).contains("UID"));  // still the stored text
  player.Save();
  EXPECT_EQ(Stored(), player.ToJson());

  // 08:00 plus 90 minutes gives the 09:30 stamp below, which shows that the time was set at quit
  // and not at start. The stored count of 3 must come through unchanged.
  clock->Advance(std::chrono::minutes(90));
  driver.Quit();
  const nlohmann::json quit = Json(Stored());
  EXPECT_EQ(quit["Museum"]["mu"][0]["m"][0]["tt"]["ss"], "2024-03-01T09:30:00.0000000Z");
  EXPECT_EQ(quit["Museum"]["mu"][0]["m"][0]["mCC"], 3);
}

TEST_F(PlayerTest, TheKeyPeriodSurvivesARestart) {
  Player& first = StartPlayer();
  // Two spends at the same clock time take 12 keys to 10 and run one period of an hour. After 30
  // minutes 1800 s remain, so the second start goes on with the old period instead of beginning a
  // new one of 3600 s.
  ASSERT_TRUE(first.LootKeyManager().ExpenseKey());
  ASSERT_TRUE(first.LootKeyManager().ExpenseKey());
  first.Save();

  clock->Advance(std::chrono::minutes(30));
  Player& second = Restart();
  ASSERT_NE(second.LootKeyManager().KeyGenerationTimer(), nullptr);
  EXPECT_FLOAT_EQ(second.LootKeyManager().KeyGenerationTimer()->GetRemainingTimeSec(), 1800);
  EXPECT_EQ(second.LootKeyManager().GetCurrentAmount(), 10);
  second.Save();

  clock->Advance(std::chrono::minutes(150));  // 3 h after the spend
  Player& third = Restart();
  EXPECT_EQ(third.LootKeyManager().GetCurrentAmount(), 12);
  EXPECT_EQ(third.LootKeyManager().KeyGenerationTimer(), nullptr);
  // The only timer left is the quests' day.
  EXPECT_EQ(TimeManager::Instance().Count(), 1u);
  ASSERT_NE(third.MonsterMissions().DailyTimer(), nullptr);
  EXPECT_TRUE(TimeManager::Instance().IsRegistered(*third.MonsterMissions().DailyTimer()));
}

TEST_F(PlayerTest, PauseAndResumeReachTheStatsAndTheKeys) {
  driver.SetDelta(0.5);
  Player& player = StartPlayer();
  ASSERT_TRUE(player.LootKeyManager().ExpenseKey());
  driver.Step(7);  // 3.5 s
  player.OnAppPause();
  player.Save();
  // Seven frames of 0.5 s make 3.5 s, yet 3.0 is stored: the half second is not part of the total.
  EXPECT_EQ(Json(Stored())["Stats"]["played"], 3.0);
  player.OnAppPause();
  EXPECT_TRUE(log->Contains("Game is already paused!?"));

  clock->Advance(std::chrono::hours(2));
  // These frames would add 10 s of play if the pause were ignored.
  driver.Step(20);  // in the background: not counted, and no frame walks the timers
  player.OnAppResume();
  // One frame after the resume lets the timers notice the two hours that passed, which bring the
  // keys from 11 back to 12.
  driver.Step();
  EXPECT_EQ(player.LootKeyManager().GetCurrentAmount(), 12);
  EXPECT_EQ(player.StatsManager().GetTimePlayedSec(), 3.0f);
}

TEST_F(PlayerTest, ThePromotionCodeIdIsTheCloudUsersWhenThereIsOne) {
  // Stored before the start. Without such a user the id is the profile's own UID, as the first
  // test shows.
  engine::Settings().SetString(Cloud::kCurrentUserKey, R"({"PlayfabId":"P1"})");
  Player& player = StartPlayer();
  EXPECT_EQ(player.RemoteRewardManager().PlayerId(), "P1");
}

TEST_F(PlayerTest, ALanguageShippedOnTheDeviceIsChosenAndKept) {
  LocalizationManager::SetLanguages({{"English", "en", true}, {"French", "fr", true}});
  {
    // The inner scope ends the French locale before the Italian one is set.
    const ScopedLocale locale("fr_FR.UTF-8");
    StartPlayer().Save();
  }
  EXPECT_EQ(Json(Stored())["Settings"]["lang"], "French");
  const ScopedLocale locale("it_IT.UTF-8");
  // Italian is not among the languages and the current one is now English, so French has to come
  // from the saved profile.
  LocalizationManager::SetCurrentLanguage("English");
  EXPECT_EQ(Restart().SettingsManager().Language(), "French");
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "French");
}

TEST_F(PlayerTest, InitWithoutTheLoginBootstrapLogsAndStillBuilds) {
  // Takes the UserLoginObj component along, so the fixture's login pointer must not be used after
  // this line.
  engine::Object::DestroyImmediate(&login->gameObject());
  Player& player = StartPlayer();
  EXPECT_TRUE(log->Contains("Failed to allow the quiet re-login: no 'UserLoginObj' instance"));
  EXPECT_EQ(player.LootManager().GetLoot("lootRuby").Amount(), 100);
}

TEST_F(PlayerTest, TheShellWalletSetsAndTopsUpTheRubiesOfTheLivePlayerOnly) {
  Player& player = StartPlayer();
  PlayerLootManager& loot = player.LootManager();
  const int pushes = Wallet().gemPushes();
  // The 40 replaces the 100 rubies without a push. The change that follows adds 15, making 55, and
  // is pushed once with that new total.
  Wallet().SetGemsRequested.Raise(40);
  EXPECT_EQ(loot.GetLoot("lootRuby").Amount(), 40);
  EXPECT_EQ(Wallet().gemPushes(), pushes) << "the server's total is not pushed back";
  Wallet().ChangeGemsRequested.Raise(15);
  EXPECT_EQ(loot.GetLoot("lootRuby").Amount(), 55);
  EXPECT_EQ(Wallet().gemPushes(), pushes + 1);
  EXPECT_EQ(Wallet().lastGemTotal(), 55);

  // A restarted player hears them once; the old one no more.
  Player& again = Restart();
  // Read after the restart and not assumed to be 55, as this test never calls Save.
  const int held = again.LootManager().GetLoot("lootRuby").Amount();
  const int restartedPushes = Wallet().gemPushes();
  Wallet().ChangeGemsRequested.Raise(5);
  EXPECT_EQ(again.LootManager().GetLoot("lootRuby").Amount(), held + 5);
  EXPECT_EQ(Wallet().gemPushes(), restartedPushes + 1) << "one push: the old player is gone";
}
