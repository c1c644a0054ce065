// The analytics front: the boot, loot changes as income or expense, a battle's start and end in
// their order, the abandon, the registration before the set-up, and the JSON lines written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/QuorlAnalytics.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "foundation/Analytics.h"
#include "foundation/AnalyticsSinks.h"
#include "progression/GameEvents.h"
#include "progression/LevelEvents.h"
#include "progression/LootEvents.h"
#include "progression/PlayerLootManager.h"
#include "tests/battle/BattleControllerFixture.h"
#include "tests/support/TempFolder.h"

using engine::testing_support::TempFolder;

namespace {

using AnalyticsFront = BattleControllerFixture;

std::string Text(const engine::AnalyticsValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  return std::to_string(std::get<float>(value));
}

// "name key=value key=value".
std::string Describe(const engine::RecordingAnalytics::Event& e) {
  std::string out = e.name;
  // Keys come in the order in which the event holds them, so the expected strings check the order
  // of the parameters too. The types are lost: a number 80 and a text "80" look alike.
  for (const auto& [key, value] : e.data) out += " " + key + "=" + Text(value);
  return out;
}

// Callers note the number of events before an action and pass it as `from`, which leaves only what
// the action sent; with nothing new the result is empty.
std::vector<std::string> DescribeFrom(const engine::RecordingAnalytics& recorder, size_t from) {
  std::vector<std::string> out;
  for (size_t i = from; i < recorder.events().size(); ++i)
    out.push_back(Describe(recorder.events()[i]));
  return out;
}

TEST_F(AnalyticsFront, TheBootIsReportedOnceAtTheSetUp) {
  // front() needs at least one element, hence the ASSERT.
  ASSERT_FALSE(setupEvents.empty());
  EXPECT_EQ(setupEvents.front(), "Boot");
  EXPECT_EQ(std::count(setupEvents.begin(), setupEvents.end(), "Boot"), 1);
  EXPECT_EQ(App::Instance().Analytics()->BootReports(), 1);
  driver.Step(5);
  EXPECT_TRUE(analytics->events().empty()) << "nothing more by itself";
}

TEST_F(AnalyticsFront, LootChangesAreIncomeOrExpenseByTheirSizeAndDropsWaitForTheEnd) {
  PlayerLootManager& loot = player->LootManager();
  loot.Add("lootCoin", 80, CurrencyReason::shop);
  // Must succeed, since the list below expects the Expense event it sends.
  ASSERT_TRUE(loot.TryExpense("lootCoin", 50, CurrencyReason::shop));
  loot.Add("lootCoin", 7, CurrencyReason::inGameDrop);
  loot.Add("lootCoin", 1, CurrencyReason::unknown);
  // Four changes give three events: +80 is an income, the 50 spent is an expense with a positive
  // amount, and the drop of 7 is left out. The +1 is still reported despite its unknown reason,
  // and is logged as well.
  EXPECT_EQ(DescribeFrom(*analytics, 0),
            (std::vector<std::string>{"Income lootId=lootCoin amount=80 reason=shop",
                                      "Expense lootId=lootCoin amount=50 reason=shop",
                                      "Income lootId=lootCoin amount=1 reason=unknown"}));
  EXPECT_TRUE(log->Contains("LootUpdated for an unknown reason! Loot = lootCoin, loot delta = 1"));
}

TEST_F(AnalyticsFront, ACompletedBattleSendsItsResultThenEachGatheredLoot) {
  GameController& controller = Start(Level());
  // The last wave's end: the win opens the next level (reported on its own).
  while (!controller.Level()->Completed()) controller.Level()->EndWave();
  // Taken after the waves, so the report of the next level's opening stays out of the comparison.
  const size_t from = analytics->events().size();
  GameState& state = controller.State();
  state.RedeemLoot("lootCoin", 120, CurrencyReason::inGameDrop);
  state.RedeemLoot("lootKey", 1, CurrencyReason::inGameDrop);
  EXPECT_EQ(analytics->events().size(), from) << "drops are held back";
  // Raised by hand: the result depends on the level, which is completed here, and the loot comes
  // from the state.
  controller.Events().OnGameEnded(&controller.Stats(), &state, controller.Level());
  const std::string level = controller.Level()->Id();
  // The level's result comes first, then the loot. Coins produce two events, Income and
  // CoinsPerLevel, while the key produces only Income.
  EXPECT_EQ(DescribeFrom(*analytics, from),
            (std::vector<std::string>{
                "LevelCompleted worldId=w00 levelId=" + level,
                "Income lootId=lootCoin amount=120 reason=gameEnded levelId=" + level,
                "CoinsPerLevel lootId=lootCoin amount=120 reason=gameEnded levelId=" + level,
                "Income lootId=lootKey amount=1 reason=gameEnded levelId=" + level,
            }));
}

TEST_F(AnalyticsFront, AFailedBattleSendsNoCoinsPerLevelAndAnAbandonedOneOnlyIncome) {
  GameController& controller = Start(Level());
  GameState& state = controller.State();
  state.RedeemLoot("lootCoin", 30, CurrencyReason::inGameDrop);
  const std::string level = controller.Level()->Id();
  size_t from = analytics->events().size();
  // The same event as in the previous case, but no wave was ended, so the level is not completed
  // and the result is LevelFailed.
  controller.Events().OnGameEnded(&controller.Stats(), &state, controller.Level());
  EXPECT_EQ(DescribeFrom(*analytics, from),
            (std::vector<std::string>{
                "LevelFailed worldId=w00 levelId=" + level,
                "Income lootId=lootCoin amount=30 reason=gameEnded levelId=" + level}));
  from = analytics->events().size();
  // The state still holds the 30 coins, since reporting does not empty it. An abandoned battle
  // sends them under its own reason, without a level id and without a level event.
  controller.Events().OnGameAbandoned(&controller.Stats(), &state);
  EXPECT_EQ(DescribeFrom(*analytics, from),
            (std::vector<std::string>{"Income lootId=lootCoin amount=30 reason=gameAbandoned"}));
}

TEST_F(AnalyticsFront, ABattlesHubIsHeardFromItsStartOn) {
  GameController* controller = Controller();
  ASSERT_NE(controller, nullptr);
  controller->State().RedeemLoot("lootCoin", 3, CurrencyReason::inGameDrop);
  const size_t from = analytics->events().size();
  // The hub exists as soon as the scene has its controller, but the front joins it only in
  // StartGame(), so this goes unheard.
  controller->Events().OnGameAbandoned(&controller->Stats(), &controller->State());
  EXPECT_EQ(analytics->events().size(), from) << "not before the start";
  controller->SetLevel(Level());
  controller->StartGame();
  controller->Events().OnGameAbandoned(&controller->Stats(), &controller->State());
  // The 3 coins redeemed before the start are still in the state and appear now, after the
  // LevelStarted that the start itself sent.
  EXPECT_EQ(DescribeFrom(*analytics, from),
            (std::vector<std::string>{"LevelStarted worldId=w00 levelId=w00L00",
                                      "Income lootId=lootCoin amount=3 reason=gameAbandoned"}));
  // The next scene's controller starts unheard again.
  engine.LoadSceneNow("Game");
  GameController* next = Controller();
  ASSERT_NE(next, nullptr);
  // Loot is added to the new controller as well, so that the silence below is not merely due to an
  // empty state.
  next->State().RedeemLoot("lootCoin", 3, CurrencyReason::inGameDrop);
  const size_t later = analytics->events().size();
  next->Events().OnGameAbandoned(&next->Stats(), &next->State());
  EXPECT_EQ(analytics->events().size(), later);
}

TEST(AnalyticsFrontAlone, RegisteringBeforeTheSetUpWarnsAndDoesNothing) {
  engine::Engine engine;
  engine::ScopedLogCapture log;
  auto recorder = std::make_unique<engine::RecordingAnalytics>();
  // Taken before the move; the service owns the recorder from the next line on.
  engine::RecordingAnalytics& events = *recorder;
  engine::AnalyticsService::SetCurrent(std::move(recorder));
  auto* front = engine::Object::Create("App")->AddComponent<Analytics>();
  GameEvents hub;
  front->RegisterGameEvents(hub);
  EXPECT_TRUE(log->ContainsSubstring("RegisterGameEvents() before Setup"));
  front->UnregisterGameEvents(hub);  // nothing to take off
  LootEvents loot;
  LevelEvents levels;
  // The set-up sends Boot and joins the loot and level hubs, so the unlock below is heard without
  // any further registration.
  QuorlAnalytics::SetupFront(*front, loot, levels);
  EXPECT_EQ(events.names(), std::vector<std::string>{"Boot"});
  front->RegisterGameEvents(hub);
  // Null stats and state must be accepted and send nothing: the count of 2 below is Boot and
  // LevelUnlocked.
  hub.OnGameAbandoned(nullptr, nullptr);
  levels.OnLevelUnlocked("w00L01");
  ASSERT_EQ(events.events().size(), 2u);
  EXPECT_EQ(events.events()[1].name, "LevelUnlocked");
  // Checked by position, so the level id has to stay ahead of the time played.
  EXPECT_EQ(events.events()[1].data.at(0).first, "levelId");
  EXPECT_EQ(events.events()[1].data.at(1).first, "timePlayed");
}

TEST(JsonLinesAnalytics, EachEventIsOneLineInTheFolder) {
  TempFolder folder;
  engine::JsonLinesAnalytics sink(folder.path());
  EXPECT_TRUE(sink.CustomEvent(
      "Income",
      {{"lootId", std::string("lootCoin")}, {"amount", int32_t{40}}, {"timePlayed", 1.5f}}));
  EXPECT_TRUE(sink.CustomEvent("Boot", {}));
  // Holds a quote, a backslash and a line break, each of which must be escaped; a raw line break
  // would split the event over two lines.
  EXPECT_TRUE(sink.CustomEvent("Odd", {{"text", std::string("a\"b\\c\nd")}}));
  // The sink is still alive here, so each event has to reach the file as it is sent and not when
  // the sink is destroyed.
  std::ifstream file(folder.path() / engine::JsonLinesAnalytics::FileName);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(),
            "{\"event\":\"Income\",\"data\":{\"lootId\":\"lootCoin\",\"amount\":40,"
            "\"timePlayed\":1.5}}\n"
            "{\"event\":\"Boot\",\"data\":{}}\n"
            "{\"event\":\"Odd\",\"data\":{\"text\":\"a\\\"b\\\\c\\nd\"}}\n");
}

TEST(JsonLinesAnalytics, WithoutAFolderNothingIsWritten) {
  engine::Engine engine;
  engine::JsonLinesAnalytics sink;
  // With no folder given the event is refused through the return value; nothing is thrown.
  EXPECT_FALSE(sink.CustomEvent("Boot", {}));
}

}  // namespace

namespace {

TEST(JsonLinesAnalytics, TheDefaultServiceWritesToTheDataFolder) {
  engine::Engine engine;
  TempFolder folder;
  // Set before the first event, because the default service has to find its folder from this path.
  engine::Application::SetPersistentDataPath(folder.path().string());
  engine::AnalyticsService::SetCurrent(nullptr);  // the default
  // Goes through the static entry point with enum values; the action gives the event its name in
  // the file, and empty data is written as {}.
  EngineAnalytics::OnEvent(AnalyticsEventType::App, AnalyticsEventAction::Boot, {});
  std::ifstream file(folder.path() / engine::JsonLinesAnalytics::FileName);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), "{\"event\":\"Boot\",\"data\":{}}\n");
}

}  // namespace
