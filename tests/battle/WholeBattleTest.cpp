// A whole battle headless: a level from Intro to Ended with a seeded source and scripted weapon
// taps, as the weapon selector sends them. The same seed gives the same battle; what the battle
// wrote into the profile agrees with what it counted.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/GameOverContinueManager.h"
#include "progression/GameStats.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerStatsManager.h"
#include "progression/WorldProfiles.h"
#include "tests/battle/BattleControllerFixture.h"

namespace {

struct Outcome {
  bool ended = false;
  bool completed = false;
  bool heroDead = false;
  int frames = 0;
  int totalRounds = 0;
  int roundsCounted = 0;
  int spawnsCounted = 0;
  int combos = 0;
  GameStats::Counts kills;
  GameState::LootAmounts gathered;
  int coinsGained = 0;
  int profileKills = 0;
  int chestsSpawned = 0;
  bool lastGameLost = false;
  int heroHP = 0;
  int confirms = 0;
  int continuesOffered = 0;
  std::vector<std::string> analyticsEvents;

  bool operator==(const Outcome&) const = default;
};

// When the player confirms the turning shape, round after round (a turn is 1.2 s).
constexpr std::array<float, 7> ConfirmAfter = {0.55f, 0.2f, 0.9f, 0.35f, 1.1f, 0.7f, 0.45f};

// Plays the level: the first round's rotation confirmed by itself, later rounds select the
// current weapon; each rotation is confirmed after the next time of ConfirmAfter; a continue
// offer is declined.
Outcome Play(uint64_t seed, int waves) {
  BattleHarness battle(seed);
  Outcome out;
  const int coinsBefore = battle.player->LootManager().GetLoot("lootCoin").Amount();
  const int chestsBefore = battle.player->LevelManager().GetWorldProfile("w00").EndGameChestSpawned;
  // Index 0 gives two copies of the wave, 5 five.
  GameController& controller = battle.Start(battle.Level("w00L00", waves == 2 ? 0 : 5));
  GameStats& stats = controller.Stats();
  // What the battle counted, read before the controller goes with the scene.
  controller.Events().GameEndedEvent.Add([&](GameStats* s, GameState* state, LevelData* level) {
    out.completed = level && level->Completed();
    out.totalRounds = state->TotalRoundCount;
    out.roundsCounted = s->RoundCount;
    out.spawnsCounted = s->MonsterWaveCount;
    out.combos = s->ComboCount;
    out.kills = s->MonsterKilled;
    out.gathered = state->GetLootGathered();
    out.heroDead = state->CurrentHero() && state->CurrentHero()->IsDead();
    out.heroHP = state->CurrentHero() ? state->CurrentHero()->HP() : 0;
  });
  (void)stats;
  const int loadsBefore = battle.gameSceneLoads;
  constexpr int MaxFrames = 30 * 60 * 20;  // 20 minutes of game time
  bool selected = false;
  for (int frame = 0; frame < MaxFrames && battle.gameSceneLoads == loadsBefore; ++frame) {
    IGameState* state = controller.FSM().CurrentState();
    if (state == &GameStateIdle::Instance() && !selected) {
      battle.Send(controller, WeaponSelected(false));
      selected = true;
    } else if (state == &GameStateRotating::Instance() &&
               controller.FSM().TimeInState >= ConfirmAfter[out.confirms % ConfirmAfter.size()]) {
      battle.Send(controller, WeaponConfirmed());
      ++out.confirms;
    }
    if (state != &GameStateIdle::Instance()) selected = false;
    if (battle.Popup().IsShown()) {
      ++out.continuesOffered;
      battle.Popup().Skip();
    }
    if (state == &GameStateEnded::Instance()) out.ended = true;
    battle.driver.Step();
    ++out.frames;
  }
  out.ended = out.ended || battle.gameSceneLoads > loadsBefore;
  out.coinsGained = battle.player->LootManager().GetLoot("lootCoin").Amount() - coinsBefore;
  for (const auto& [id, count] : out.kills)
    out.profileKills += battle.player->StatsManager().GetMonsterKillCount(id);
  const WorldProfile& world = battle.player->LevelManager().GetWorldProfile("w00");
  out.chestsSpawned = world.EndGameChestSpawned - chestsBefore;
  out.lastGameLost = world.LastGameLost;
  out.analyticsEvents = battle.analytics->names();
  return out;
}

std::string Describe(const Outcome& o) {
  std::string out =
      "rounds " + std::to_string(o.totalRounds) + ", frames " + std::to_string(o.frames) +
      ", confirms " + std::to_string(o.confirms) + ", spawns " + std::to_string(o.spawnsCounted) +
      ", combos " + std::to_string(o.combos) + (o.heroDead ? ", lost" : ", won") + ", hp " +
      std::to_string(o.heroHP) + ", coins " + std::to_string(o.coinsGained) + ", kills";
  for (const auto& [id, count] : o.kills) out += " " + id + "=" + std::to_string(count);
  out += ", gathered";
  for (const auto& [id, amount] : o.gathered) out += " " + id + "=" + std::to_string(amount);
  return out;
}

int Sum(const GameStats::Counts& counts) {
  int n = 0;
  for (const auto& [id, count] : counts) n += count;
  return n;
}

TEST(WholeBattle, APlayedLevelEndsAndAgreesWithItself) {
  const Outcome first = Play(BattleHarness::Seed, 2);
  ASSERT_TRUE(first.ended) << Describe(first);
  RecordProperty("outcome", Describe(first));
  EXPECT_EQ(first.roundsCounted, first.totalRounds) << "every round started is counted";
  EXPECT_GE(first.totalRounds, 2) << "two waves take two rounds at least";
  EXPECT_GE(first.confirms, 1);
  // One spawn per wave at least, and the end chest in the last wave.
  EXPECT_GE(first.spawnsCounted, 3);
  EXPECT_EQ(first.chestsSpawned, 1) << "the end chest once per battle";
  // The merge put every kill into the profile (a new profile had none).
  EXPECT_EQ(first.profileKills, Sum(first.kills));
  // Coins went in only as drops, so the profile gained what the battle gathered.
  int coinsGathered = 0;
  for (const auto& [id, amount] : first.gathered)
    if (id == "lootCoin") coinsGathered = amount;
  EXPECT_EQ(first.coinsGained, coinsGathered);
  EXPECT_EQ(first.lastGameLost, first.heroDead);
  EXPECT_EQ(first.completed, !first.heroDead);
  // The battle's start, then (after the next level's unlock of a win) its end.
  std::vector<std::string> gameplay;
  for (const std::string& name : first.analyticsEvents)
    if (name.starts_with("Level")) gameplay.push_back(name);
  const std::vector<std::string> won = {"LevelStarted", "LevelUnlocked", "LevelCompleted"};
  const std::vector<std::string> lost = {"LevelStarted", "LevelFailed"};
  EXPECT_EQ(gameplay, first.completed ? won : lost);

  const Outcome again = Play(BattleHarness::Seed, 2);
  EXPECT_TRUE(again == first) << "the same seed plays the same battle:\n"
                              << Describe(first) << "\n"
                              << Describe(again);
}

TEST(WholeBattle, FiveWavesEndToo) {
  const Outcome outcome = Play(BattleHarness::Seed + 1, 5);
  ASSERT_TRUE(outcome.ended) << Describe(outcome);
  RecordProperty("outcome", Describe(outcome));
  EXPECT_GE(outcome.totalRounds, 5);
  EXPECT_EQ(outcome.roundsCounted, outcome.totalRounds);
}

}  // namespace
