// The level being played: its two forms, the waves and their values, the progress, and the end
// of the last wave with the win reported to the player's level manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/AdventureLevelConfigs.h"
#include "progression/GameEvents.h"
#include "progression/LevelData.h"
#include "progression/PlayerLevelManager.h"
#include "progression/WorldData.h"
#include "progression/WorldProfiles.h"
#include "tests/progression/AppFixture.h"

namespace {

// Binds the level manager of a freshly started app, so each test begins with the world profiles of
// that start. Levels come either from Custom, from the LevelData factories or from the manager
// itself.
class LevelDataTest : public AppFixture {
 protected:
  LevelDataTest() : levels(StartApp().LevelManager()) {}

  // The result is dereferenced unchecked, so the id must exist in the table.
  const AdventureLevelConfig& Row(const char* id) {
    return *AdventureLevelConfigs::Instance().GetConfig(id);
  }
  // The row supplies the waves, the world and the base id. The id is the one the level goes by,
  // and levelIndex decides how many waves it gets, so a test can combine any row with any length.
  std::unique_ptr<LevelData> Custom(const char* rowId, int levelIndex, std::string id = "custom") {
    const AdventureLevelConfig& row = Row(rowId);
    return LevelData::CreateCustomLevel(row, levels.GetWorldData(row.WorldId), std::move(id),
                                        levelIndex);
  }

  PlayerLevelManager& levels;
};

}  // namespace

TEST_F(LevelDataTest, AnAdventureLevelIsTheRowsOwnWaves) {
  const AdventureLevelConfig& row = Row("w01L07");
  const std::unique_ptr<LevelData> level =
      LevelData::CreateLevelAdventure(row, levels.GetWorldData("w01"));
  EXPECT_EQ(level->Id(), "w01L07");
  EXPECT_EQ(level->BaseId(), "w01L07");
  EXPECT_EQ(&level->Config(), &row);
  EXPECT_EQ(level->WorldId(), "w01");
  // Titles count from one and indices from zero, so index 7 is Level 8.
  EXPECT_EQ(level->LevelTitle(), "Level 8");
  EXPECT_EQ(level->LevelIndex(), 7);
  EXPECT_EQ(level->WorldIndex(), 1);
  EXPECT_EQ(level->WorldTitle(), "THE DUNGEON");
  // Compares addresses: the level refers to the manager's world data and holds no copy.
  EXPECT_EQ(&level->WorldData(), &levels.GetWorldData("w01"));
  EXPECT_EQ(level->GetWaveMaxCount(), 1);
  EXPECT_TRUE(level->IsLastWaveReached());
  // With a single wave the last one is reached from the outset, yet the progress is 0. Dividing
  // the wave index by the count less one, as the longer levels' values suggest, would be 0 / 0
  // here.
  EXPECT_FLOAT_EQ(level->GetProgress01(), 0);
  EXPECT_FALSE(level->IsObjectiveWaveBased());
  EXPECT_FALSE(level->IsObjectiveMissionBased());
  EXPECT_FALSE(level->Completed());
  EXPECT_EQ(level->Mission(), nullptr);
  EXPECT_EQ(level->GetMissionDescription(), "");
  EXPECT_FALSE(level->IsMissionCompleted());
}

TEST_F(LevelDataTest, ACustomLevelRepeatsTheFirstWaveMoreOftenFurtherOn) {
  const WaveConfig& first = Row("w00L06").Waves[0];
  struct Case {
    int levelIndex;
    int waves;
  };
  // The count starts at 2 for index 0 and for negative ones, is 3 at indices 1 and 3, 4 at index
  // 4, and stays at 5 from index 5 up to the highest one tried.
  for (const Case k : {Case{0, 2}, Case{-3, 2}, Case{1, 3}, Case{3, 3}, Case{4, 4}, Case{5, 5},
                       Case{9, 5}, Case{14, 5}}) {
    const std::unique_ptr<LevelData> level = Custom("w00L06", k.levelIndex, "w00L09");
    EXPECT_EQ(level->GetWaveMaxCount(), k.waves) << "index " << k.levelIndex;
    EXPECT_EQ(level->Id(), "w00L09");
    EXPECT_EQ(level->BaseId(), "w00L06");
    // The index passed to the factory shows in the wave count but not here, where a custom level
    // answers 0.
    EXPECT_EQ(level->LevelIndex(), 0);
    EXPECT_TRUE(level->IsObjectiveWaveBased());
    EXPECT_EQ(level->GetMissionDescription(), "");
    EXPECT_FALSE(level->IsMissionCompleted());
    // Every wave is the row's first, over the table's own monster list.
    for (int w = 0; w < k.waves; ++w) {
      level->StartWave();
      EXPECT_EQ(level->GetMonsterIds(), first.Monsters) << "wave " << w;
      EXPECT_EQ(level->GetMonsterPerWaveMinCount(), first.MonsterPerWaveMin);
      EXPECT_EQ(level->GetMonsterPerWaveMaxCount(), first.MonsterPerWaveMax);
      EXPECT_EQ(level->GetMonsterSpawnLayerMin(), first.SpawnLayerMin);
      EXPECT_EQ(level->GetMonsterSpawnLayerMax(), first.SpawnLayerMax);
      EXPECT_EQ(level->GetMaxMonsters(), first.MaxMonster);
      EXPECT_EQ(level->RoundCountBetweenWave(), first.RoundCountBetweenWave);
      // The last wave is left open because ending it would complete the level and report a win to
      // the level manager, which the following cases share.
      if (w + 1 < k.waves) level->EndWave();
    }
  }
}

TEST_F(LevelDataTest, TheProgressCountsTheWavesDone) {
  const std::unique_ptr<LevelData> level = Custom("w00L03", 9);
  ASSERT_EQ(level->GetWaveMaxCount(), 5);
  // Progress is the wave index over the count less one: with five waves, index 3 gives 3 / 4 =
  // 0.75. Quarters are exact in a float, so the comparison with 1.0f below is reliable.
  for (const float expected : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    EXPECT_FLOAT_EQ(level->GetProgress01(), expected) << "wave " << level->GetWaveIndex();
    EXPECT_EQ(level->IsLastWaveReached(), expected == 1.0f);
    level->StartWave();
    if (expected < 1) level->EndWave();
  }
  EXPECT_EQ(level->GetWaveIndex(), 4);
  // Reaching the last wave gives full progress, but the level is completed only when that wave
  // ends.
  EXPECT_FALSE(level->Completed());
}

TEST_F(LevelDataTest, TheLastWaveCompletesTheLevelAndReportsTheWinOnce) {
  // The frontier row, as a keyed battle plays it.
  std::unique_ptr<LevelData> level = levels.GetNextCustomLevel(levels.GetWorldData("w00"), true);
  // In a new account the frontier is the first row, and its index 0 gives two waves.
  ASSERT_EQ(level->BaseId(), "w00L00");
  ASSERT_EQ(level->GetWaveMaxCount(), 2);
  std::vector<std::string> heard;
  LevelEvents& events = level->Events();
  events.WaveStartedEvent.Add([&] { heard.push_back("started"); });
  // The listeners note Completed() at the moment they are called, which pins down when the flag
  // changes relative to the events.
  events.WaveCompletedEvent.Add([&] {
    heard.push_back(std::string("completed, level ") + (level->Completed() ? "done" : "open"));
  });
  events.AllWaveCompletedEvent.Add([&] {
    heard.push_back(std::string("all, level ") + (level->Completed() ? "done" : "open"));
  });
  levels.Events().LevelUnlockedEvent.Add(
      [&](const std::string& id) { heard.push_back("unlocked " + id); });

  level->StartWave();
  level->EndWave();
  EXPECT_EQ(heard, (std::vector<std::string>{"started", "completed, level open"}));
  // Ending a wave that is not the last moves the index on, ready for the next StartWave.
  EXPECT_EQ(level->GetWaveIndex(), 1);
  EXPECT_FALSE(level->Completed());

  heard.clear();
  level->StartWave();
  level->EndWave();
  // The flag is set between the two events. A listener to WaveCompletedEvent still sees an open
  // level even on the last wave, and one that needs the finished state has to use
  // AllWaveCompletedEvent. The win reaches the level manager after both.
  EXPECT_EQ(heard, (std::vector<std::string>{"started", "completed, level open", "all, level done",
                                             "unlocked w00L01"}));
  EXPECT_TRUE(level->Completed());
  const WorldProfile& forest = levels.GetWorldProfile("w00");
  // Row 0 is now completed and row 1 is open.
  EXPECT_EQ(forest.LastUnlockedLevelIndex, 1);
  EXPECT_EQ(forest.LastCompletedLevelIndex, 0);
}

TEST_F(LevelDataTest, AReplayReportsItsRowsIdAndMovesNothing) {
  WorldProfile& forest = levels.GetWorldProfile("w00");
  forest.LastUnlockedLevelIndex = 3;
  forest.LastCompletedLevelIndex = 2;
  forest.LastGameLost = true;
  // The level goes by the id of the frontier, w00L03, but plays row w00L01. Reporting the frontier
  // id would unlock the next level, so the zero unlocks below show that the row's id is what gets
  // reported.
  const std::unique_ptr<LevelData> replay = Custom("w00L01", 3, "w00L03");
  ASSERT_EQ(replay->GetWaveMaxCount(), 3);
  int unlocks = 0;
  levels.Events().LevelUnlockedEvent.Add([&](const std::string&) { ++unlocks; });
  for (int w = 0; w < 3; ++w) {
    replay->StartWave();
    replay->EndWave();
  }
  EXPECT_TRUE(replay->Completed());
  // A win clears the lost mark even when it moves no index.
  EXPECT_FALSE(forest.LastGameLost);
  EXPECT_EQ(forest.LastUnlockedLevelIndex, 3);
  EXPECT_EQ(unlocks, 0);
}

TEST_F(LevelDataTest, WithoutAMissionTheGameEventsAreNotTouched) {
  const std::unique_ptr<LevelData> level = Custom("w00L00", 0);
  GameEvents events;
  level->RegisterGameEvents(events);
  EXPECT_EQ(events.MonsterKilledEvent.Count(), 0u);
  // Unregistering must also work when registering attached nothing.
  level->UnRegisterGameEvents(events);
}

TEST_F(LevelDataTest, ARowWithoutWavesPlaysOneEmptyWave) {
  // Declared outside the loop because levels refer to their row instead of copying it, so the row
  // has to outlive them.
  AdventureLevelConfig row{"w00L99", "w00", "Level 100", 99, {}};
  for (const bool custom : {false, true}) {
    const std::unique_ptr<LevelData> level =
        custom ? LevelData::CreateCustomLevel(row, levels.GetWorldData("w00"), "w00L99", 0)
               : LevelData::CreateLevelAdventure(row, levels.GetWorldData("w00"));
    // The missing waves do not alter the count: index 0 still makes a custom level two waves long.
    EXPECT_EQ(level->GetWaveMaxCount(), custom ? 2 : 1);
    // The list is empty rather than null, so code that walks the monsters needs no special case.
    ASSERT_NE(level->GetMonsterIds(), nullptr);
    EXPECT_EQ(level->GetMonsterIds()->Count(), 0);
  }
  EXPECT_TRUE(log->Contains("Failed to read the waves of level 'w00L99': it has none"));
}

TEST_F(LevelDataTest, TheHubCallsItsListenersInOrder) {
  LevelEvents hub;
  std::vector<std::string> heard;
  hub.OnWorldUnlocked("w01");  // nobody listens: nothing happens
  hub.WorldUnlockedEvent.Add([&](const std::string& id) { heard.push_back("first " + id); });
  hub.WorldUnlockedEvent.Add([&](const std::string& id) { heard.push_back("second " + id); });
  hub.OnWorldUnlocked("w01");
  EXPECT_EQ(heard, (std::vector<std::string>{"first w01", "second w01"}));
}
