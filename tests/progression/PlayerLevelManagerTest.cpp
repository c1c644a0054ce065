// The level progression: the level the play button starts, wins and losses, unlocking worlds,
// and which unlock missions listen to a battle.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "progression/GameEvents.h"
#include "progression/LevelData.h"
#include "progression/LootKeyManager.h"
#include "progression/Mission.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/WorldData.h"
#include "progression/WorldProfiles.h"
#include "tests/progression/AppFixture.h"

namespace {

// Runs the level manager on a bare worlds record without a player. Tests set up a situation by
// writing the record's indexes directly and then ask the manager for a level.
class PlayerLevelManagerTest : public ProgressionFixture {
 protected:
  // Builds the manager over the fixture's record and listens for unlocked levels. It has to come
  // before Forest and Draws, which use the manager without checking that it exists.
  PlayerLevelManager& Start() {
    manager = std::make_unique<PlayerLevelManager>(worlds, AdventureLevelConfigs::Instance(),
                                                   WorldConfigs::Instance());
    manager->Events().LevelUnlockedEvent.Add(
        [this](const std::string& id) { unlocked.push_back(id); });
    return *manager;
  }
  // Gives the live record and not a copy, so a value written through it changes what the manager
  // does on the next call.
  WorldProfile& Forest() { return manager->GetWorldProfile("w00"); }
  // The replayed rows' indexes over many draws.
  std::set<int> Draws(WorldData& world, bool key) {
    std::set<int> seen;
    // The choice is random, so one draw proves little. Four hundred draws from a range of at most
    // eleven levels let each of them turn up, which lets a test compare the exact set, both ends
    // included.
    for (int i = 0; i < 400; ++i) {
      const std::unique_ptr<LevelData> level = manager->GetNextCustomLevel(world, key);
      seen.insert(level->Config().Index);
    }
    return seen;
  }
  // Both ends belong to the set: Range(2, 11) holds ten indexes.
  static std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
  }

  // Declared before the manager so that it is destroyed after it, since the manager works on this
  // record.
  WorldProfiles worlds;
  std::unique_ptr<PlayerLevelManager> manager;
  std::vector<std::string> unlocked;
};

}  // namespace

TEST_F(PlayerLevelManagerTest, ANewRecordGetsEveryWorldAndSelectsTheFirst) {
  PlayerLevelManager& levels = Start();
  EXPECT_EQ(levels.LastSelectedWorldId(), "w00");
  EXPECT_EQ(levels.LastUnlockedWorldId(), "w00");
  ASSERT_EQ(worlds.Worlds.size(), 3u);
  auto w = worlds.Worlds.begin();
  for (const char* id : {"w00", "w01", "w02"}) {
    EXPECT_EQ(w->Id, id);
    EXPECT_EQ(w->LastUnlockedLevelIndex, 0) << id;
    EXPECT_EQ(w->LastCompletedLevelIndex, -1) << id;
    // The first world starts with its end chest already counted and without unlock missions, as it
    // is open from the beginning. The other two start at zero with three missions each.
    EXPECT_EQ(w->EndGameChestSpawned, std::string(id) == "w00" ? 1 : 0) << id;
    EXPECT_EQ(w->Missions.size(), std::string(id) == "w00" ? 0u : 3u) << id;
    ++w;
  }
  EXPECT_FLOAT_EQ(worlds.Worlds.back().Missions.front().Objective, 500);
  EXPECT_TRUE(levels.GetWorldData("w00").IsUnlocked());
  EXPECT_FALSE(levels.GetWorldData("w01").IsUnlocked());
  EXPECT_FALSE(levels.GetWorldData("w02").IsUnlocked());
  // Compares addresses: the world's data looks at the record inside the saved list, so progress
  // written through it ends up in the profile.
  EXPECT_EQ(&levels.GetWorldData("w01").Profile(), &*std::next(worlds.Worlds.begin()));

  // A saved selection stays; the worlds unlocked follow the last unlocked one's index.
  WorldProfiles saved;
  saved.LastSelectedWorldId = "w01";
  saved.LastUnlockedWorldId = "w01";
  PlayerLevelManager again(saved, AdventureLevelConfigs::Instance(), WorldConfigs::Instance());
  EXPECT_EQ(again.LastSelectedWorldId(), "w01");
  EXPECT_TRUE(again.GetWorldData("w00").IsUnlocked());
  EXPECT_TRUE(again.GetWorldData("w01").IsUnlocked());
  EXPECT_FALSE(again.GetWorldData("w02").IsUnlocked());
}

TEST_F(PlayerLevelManagerTest, TheFirstBattlePlaysLevelZeroAndItsWinOpensLevelOne) {
  PlayerLevelManager& levels = Start();
  // With the frontier at level zero there is no earlier level to replay, so having a key or not
  // makes no difference.
  for (bool key : {false, true}) {
    const std::unique_ptr<LevelData> level =
        levels.GetNextCustomLevel(levels.GetWorldData("w00"), key);
    EXPECT_EQ(level->BaseId(), "w00L00") << key;
    EXPECT_EQ(level->Id(), "w00L00");
    EXPECT_EQ(level->GetWaveMaxCount(), 2);
    EXPECT_TRUE(level->IsObjectiveWaveBased());
  }
  levels.OnLevelCompleted("w00L00");
  // Winning the frontier level moves both indexes by one and announces the level that opened, not
  // the one that was won.
  EXPECT_EQ(unlocked, std::vector<std::string>{"w00L01"});
  EXPECT_EQ(Forest().LastUnlockedLevelIndex, 1);
  EXPECT_EQ(Forest().LastCompletedLevelIndex, 0);
  EXPECT_EQ(levels.GetLastNonCompletedLevel("w00")->Id(), "w00L01");
}

TEST_F(PlayerLevelManagerTest, WithoutAKeyAnEarlierLevelIsReplayed) {
  PlayerLevelManager& levels = Start();
  engine::Random::InitState(5);
  Forest().LastUnlockedLevelIndex = 12;
  Forest().LastCompletedLevelIndex = 11;
  WorldData& forest = levels.GetWorldData("w00");
  // Replays come from the ten levels before the frontier: 12 - 10 = 2 up to 11. The seed set above
  // makes the draws repeatable.
  EXPECT_EQ(Draws(forest, false), Range(2, 11));
  const std::unique_ptr<LevelData> replay = levels.GetNextCustomLevel(forest, false);
  EXPECT_EQ(replay->Id(), "w00L12");  // the frontier's id, the replayed row's base id
  EXPECT_NE(replay->BaseId(), "w00L12");
  EXPECT_EQ(replay->GetWaveMaxCount(), 5);
  // A replay reports index 0, although the row it plays lies between 2 and 11. Use the row's own
  // index or the base id to learn which level is really played.
  EXPECT_EQ(replay->LevelIndex(), 0);

  // A replay's win moves nothing on.
  Forest().LastGameLost = true;
  // Completion takes the base id. The replay's other id is the frontier's, w00L12, and reporting
  // that one would count as a win of the frontier and open the next level.
  levels.OnLevelCompleted(replay->BaseId());
  EXPECT_FALSE(Forest().LastGameLost);
  EXPECT_EQ(Forest().LastUnlockedLevelIndex, 12);
  EXPECT_EQ(Forest().LastCompletedLevelIndex, 11);
  EXPECT_TRUE(unlocked.empty());
}

TEST_F(PlayerLevelManagerTest, AKeyPlaysTheFrontierUnlessTheLastBattleWasLost) {
  PlayerLevelManager& levels = Start();
  engine::Random::InitState(9);
  Forest().LastUnlockedLevelIndex = 5;
  Forest().LastCompletedLevelIndex = 4;
  WorldData& forest = levels.GetWorldData("w00");
  const std::unique_ptr<LevelData> frontier = levels.GetNextCustomLevel(forest, true);
  EXPECT_EQ(frontier->BaseId(), "w00L05");
  EXPECT_EQ(frontier->GetWaveMaxCount(), 5);
  // Ten levels back from 5 would fall below zero, so the range starts at level 0 and ends just
  // before the frontier.
  EXPECT_EQ(Draws(forest, false), Range(0, 4));

  levels.OnLevelLost("w00L05");
  EXPECT_TRUE(Forest().LastGameLost);
  // After a loss even a key leads to the replays, the same range as without one, until a win
  // clears the flag.
  EXPECT_EQ(Draws(forest, true), Range(0, 4));

  // The frontier level fetched before the loss is still the frontier, so its win counts in full:
  // the flag goes, the index moves from 5 to 6 and one unlock is announced.
  levels.OnLevelCompleted(frontier->BaseId());
  EXPECT_FALSE(Forest().LastGameLost);
  EXPECT_EQ(Forest().LastUnlockedLevelIndex, 6);
  EXPECT_EQ(unlocked, std::vector<std::string>{"w00L06"});
}

TEST_F(PlayerLevelManagerTest, AFinishedWorldReplaysItsLastLevelsAndItsWinsMoveNothing) {
  PlayerLevelManager& levels = Start();
  engine::Random::InitState(3);
  Forest().LastUnlockedLevelIndex = 14;
  Forest().LastCompletedLevelIndex = 14;
  WorldData& forest = levels.GetWorldData("w00");
  EXPECT_FLOAT_EQ(forest.GetCompletion01(), 1);
  // In a finished world the last level joins the replays: the range again starts ten below the
  // frontier, at 14 - 10 = 4, but now includes 14 itself.
  EXPECT_EQ(Draws(forest, true), Range(4, 14));
  // One win at the last level and one below it. Neither may push an index past the end, pull it
  // back or announce an unlock.
  levels.OnLevelCompleted("w00L14");
  levels.OnLevelCompleted("w00L09");
  EXPECT_EQ(Forest().LastUnlockedLevelIndex, 14);
  EXPECT_EQ(Forest().LastCompletedLevelIndex, 14);
  EXPECT_TRUE(unlocked.empty());
}

TEST_F(PlayerLevelManagerTest, TheWaveCountFollowsTheFrontier) {
  PlayerLevelManager& levels = Start();
  WorldData& forest = levels.GetWorldData("w00");
  // Indexed by the frontier: two waves at level 0, three at levels 1 to 3, four at level 4 and
  // five from level 5 on.
  const int expected[] = {2, 3, 3, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  for (int frontier = 0; frontier < 14; ++frontier) {
    Forest().LastUnlockedLevelIndex = frontier;
    // Keeps the completed index one behind the unlocked one, the normal state of a world in
    // progress. If the two were equal the world would read as finished, and the key would no
    // longer lead to the frontier.
    Forest().LastCompletedLevelIndex = frontier - 1;
    EXPECT_EQ(levels.GetNextCustomLevel(forest, true)->GetWaveMaxCount(), expected[frontier])
        << "frontier " << frontier;
  }
}

TEST_F(PlayerLevelManagerTest, BattlesAndEndChestsAreCountedPerWorld) {
  PlayerLevelManager& levels = Start();
  // The second world is still locked here, but a level can be asked for and its battles counted
  // all the same.
  std::unique_ptr<LevelData> level = levels.GetNextCustomLevel(levels.GetWorldData("w01"), true);
  EXPECT_EQ(level->BaseId(), "w01L00");
  levels.OnGameReadyToStart(*level);
  levels.OnGameReadyToStart(*level);
  levels.OnEndGameChestSpawned(*level);
  const WorldProfile& dungeon = levels.GetWorldProfile("w01");
  EXPECT_EQ(dungeon.GamePlayed, 2);
  EXPECT_EQ(dungeon.EndGameChestSpawned, 1);
  EXPECT_EQ(levels.GetWorldData("w01").GetPlayPrice().Amount, 2400);
  EXPECT_EQ(Forest().GamePlayed, 0);
}

TEST_F(PlayerLevelManagerTest, TheFrontierLevelOfTheSelectedOrAnUnknownWorld) {
  PlayerLevelManager& levels = Start();
  levels.GetWorldProfile("w02").LastUnlockedLevelIndex = 3;
  levels.SetLastSelectedWorldId("w02");
  // An empty world id means the selected world, here w02 with its frontier at 3.
  const std::unique_ptr<LevelData> selected = levels.GetLastNonCompletedLevel("");
  EXPECT_EQ(selected->Id(), "w02L03");
  EXPECT_EQ(selected->LevelIndex(), 3);
  EXPECT_FALSE(selected->IsObjectiveWaveBased());
  // An unknown id does not fall back to the selection. The selected world is still w02, yet the
  // answer is the first level of w00.
  const std::unique_ptr<LevelData> unknown = levels.GetLastNonCompletedLevel("w99");
  EXPECT_EQ(unknown->Id(), "w00L00");
  EXPECT_EQ(unknown->WorldId(), "w00");
  // An unknown world gets a record of its own, never a saved one.
  levels.GetWorldProfile("w99");
  EXPECT_EQ(worlds.Worlds.size(), 3u);
  levels.OnLevelCompleted("w99L00");
  EXPECT_TRUE(log->Contains("Failed to complete level 'w99L00': no such level"));

  // A saved frontier past the world's levels (a damaged profile) falls back to the default.
  Forest().LastUnlockedLevelIndex = 40;
  EXPECT_EQ(levels.GetLastNonCompletedLevel("w00")->Id(), "w00L00");
  EXPECT_TRUE(
      log->Contains("Failed to find the frontier level of world 'w00': no level at index 40"));
}

TEST_F(PlayerLevelManagerTest, OnlyTheNextLockedWorldsMissionsListenToABattle) {
  PlayerLevelManager& levels = Start();
  GameEvents events;
  levels.RegisterGameEvents(events);
  // Three listeners are the second world's three missions. The third world is locked too, but its
  // turn comes only after the second.
  EXPECT_EQ(events.MonsterKilledEvent.Count(), 3u);
  // One kill is judged by each mission on its own terms: it counts for any monster and for a
  // mushroom with this weapon, but not for the mission that wants the hammer.
  events.OnMonsterKilled("mushroom", "weapon01");
  const auto& dungeon = levels.GetWorldData("w01").UnlockMissions();
  EXPECT_FLOAT_EQ(dungeon[0]->Progress(), 1);  // 75 of any
  EXPECT_FLOAT_EQ(dungeon[1]->Progress(), 1);  // 15 mushrooms with the sword
  EXPECT_FLOAT_EQ(dungeon[2]->Progress(), 0);  // 10 with the hammer
  EXPECT_FLOAT_EQ(levels.GetWorldData("w02").UnlockMissions()[0]->Progress(), 0);
  levels.UnRegisterGameEvents(events);
  EXPECT_EQ(events.MonsterKilledEvent.Count(), 0u);

  // With the dungeon open the swamp's missions listen; with every world open none do.
  levels.SetLastUnlockedWorldId("w01");
  levels.GetWorldData("w01").SetUnlocked(true);
  levels.RegisterGameEvents(events);
  events.OnMonsterKilled("ghost", "weapon05");
  EXPECT_FLOAT_EQ(levels.GetWorldData("w02").UnlockMissions()[1]->Progress(), 1);
  // Taken off before the last world opens, so the zero count at the end can only come from the new
  // registration adding nothing.
  levels.UnRegisterGameEvents(events);
  levels.GetWorldData("w02").SetUnlocked(true);
  levels.RegisterGameEvents(events);
  EXPECT_EQ(events.MonsterKilledEvent.Count(), 0u);
}

namespace {

// Uses the app fixture because unlocking a world reaches beyond the level manager, into the
// player's keys.
class PlayerLevelManagerAppTest : public AppFixture {};

}  // namespace

TEST_F(PlayerLevelManagerAppTest, UnlockingAWorldSelectsItAndRefillsTheKeys) {
  Player& player = StartApp();
  PlayerLevelManager& levels = player.LevelManager();
  std::vector<std::string> heard;
  levels.Events().LastSelectedWorldIdChangedEvent.Add(
      [&](const std::string& id) { heard.push_back("selected " + id); });
  levels.Events().WorldUnlockedEvent.Add(
      [&](const std::string& id) { heard.push_back("unlocked " + id); });
  // Spends nine of the twelve starting keys, so that the refill has something to restore and shows
  // up as 3 going back to 12.
  player.LootManager().TryExpense("lootKey", 9, CurrencyReason::play);
  ASSERT_EQ(player.LootKeyManager().GetCurrentAmount(), 3);

  WorldData& next = levels.GetNextLockedWorldData();
  EXPECT_EQ(next.Config().Id, "w01");
  levels.UnlockWorld(next);
  EXPECT_TRUE(next.IsUnlocked());
  EXPECT_EQ(levels.LastSelectedWorldId(), "w01");
  EXPECT_EQ(levels.LastUnlockedWorldId(), "w01");
  // The selection is announced before the unlock, so a listener to the unlock already finds the
  // new world selected.
  EXPECT_EQ(heard, (std::vector<std::string>{"selected w01", "unlocked w01"}));
  EXPECT_EQ(player.LootKeyManager().GetCurrentAmount(), 12);

  // After the last world there is nothing left to unlock.
  levels.UnlockNextWorld();
  EXPECT_EQ(levels.LastUnlockedWorldId(), "w02");
  // With every world open the manager still returns a world and not a null. The caller has to ask
  // whether its config is valid.
  EXPECT_FALSE(levels.GetNextLockedWorldData().Config().IsValid());
  heard.clear();
  // Nothing is left to open, so the call changes no id and raises neither event.
  levels.UnlockNextWorld();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(levels.LastUnlockedWorldId(), "w02");
}
