/*
 * Drives a GameEvents hub by hand and checks the totals that a GameStats object gathers from it.
 * The statistics subscribe to the hub when they are constructed and leave it when they are
 * destroyed, so the tests create the hub first and let it outlive them. Play time is counted in
 * engine time rather than read from the wall clock, so the duration test steps a headless driver
 * by a fixed amount.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "progression/GameEvents.h"
#include "progression/GameStats.h"

namespace {

using Counts = GameStats::Counts;

TEST(GameStats, CountsWhatTheHubReports) {
  GameEvents events;
  GameStats stats(events);
  EXPECT_EQ(stats.RoundCount, 0);
  EXPECT_TRUE(stats.MonsterKilled.empty());

  events.OnRoundStarted(7);
  events.OnRoundStarted(7);  // the count is the statistics' own, not the argument
  events.OnMonsterWaveSpawned();
  events.OnMonsterWaveSpawned();
  events.OnMonsterWaveSpawned();
  events.OnComboFinished(2);
  events.OnComboFinished(5);
  events.OnComboUpdated(9);  // a running combo counts only once finished
  events.OnWeaponUsed("weapon02");
  events.OnMonsterKilled("frog", "weapon02");
  events.OnWeaponUsed("weapon01");
  events.OnMonsterKilled("chestLocked", "weapon01");
  events.OnMonsterKilled("frog", "");  // a kill without a weapon
  events.OnWeaponUsed("weapon02");
  events.OnMonsterSpawned();
  events.OnRoundEnded();

  EXPECT_EQ(stats.RoundCount, 2);
  EXPECT_EQ(stats.MonsterWaveCount, 3);
  // The two finished combos add up, 2 + 5 = 7.
  EXPECT_EQ(stats.ComboCount, 7);
  EXPECT_EQ(stats.MonsterKilled, (Counts{{"frog", 2}, {"chestLocked", 1}}))
      << "ids in the order they first occurred";
  EXPECT_EQ(stats.GetMonsterKill("frog"), 2);
  EXPECT_EQ(stats.GetMonsterKill("chestLocked"), 1);
  EXPECT_EQ(stats.GetMonsterKill("dragon"), 0);
  // Uses are counted apart from kills: weapon02 has two uses but is named in only one kill.
  EXPECT_EQ(stats.WeaponUsed(), (Counts{{"weapon02", 2}, {"weapon01", 1}}));
  EXPECT_EQ(stats.DurationSec, 0);
}

TEST(GameStats, MeasuresWholeSecondsOfGameTimeFromTheStart) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  // A quarter second is exact in binary, so 239 steps give exactly 59.75 s and no rounding drift
  // can tip the result.
  driver.SetDelta(0.25);
  GameEvents events;
  GameStats stats(events);
  driver.Step(4);  // 1 s before the battle starts does not count
  stats.OnGameStarted();
  driver.Step(239);  // 59.75 s
  stats.OnGameEnded();
  EXPECT_EQ(stats.DurationSec, 59) << "rounded down";
  driver.Step(1);  // 60 s
  // Ending again measures from the same start: 240 steps of 0.25 s make 60.
  stats.OnGameEnded();
  EXPECT_EQ(stats.DurationSec, 60);
}

TEST(GameStats, LeavesTheHubWhenDropped) {
  GameEvents events;
  {
    GameStats stats(events);
    // Proves the subscription existed, so that the zero after the block means it was removed.
    EXPECT_EQ(events.MonsterKilledEvent.Count(), 1u);
  }
  for (size_t count : {events.ComboFinishedEvent.Count(), events.MonsterKilledEvent.Count(),
                       events.RoundStartedEvent.Count(), events.MonsterWaveSpawnedEvent.Count(),
                       events.WeaponUsedEvent.Count()})
    EXPECT_EQ(count, 0u);
  events.OnMonsterKilled("frog", "weapon01");  // reaches nothing that is gone
  events.OnWeaponUsed("weapon01");
}

}  // namespace
