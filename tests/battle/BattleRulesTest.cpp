// The rules the states call: when a wave spawns, where and how fast, the end chest, the combo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "battle/Bomb.h"
#include "battle/Cell.h"
#include "battle/GridCircle.h"
#include "battle/Monster.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "foundation/GameConfigs.h"
#include "foundation/tables/MonsterConfigs.h"
#include "progression/GameEvents.h"
#include "progression/WeaponData.h"
#include "progression/WorldProfiles.h"
#include "tests/battle/BattleControllerFixture.h"

namespace {

using BattleRules = BattleControllerFixture;

// Spawn times are logged by a listener and compared pairwise, so the test sees the spacing of the
// appearances and not just their number. The equal sizes of the log and the monster list show that
// each monster raised its own spawned event, while the wave event comes once for the whole round.
TEST_F(BattleRules, AWavesFirstRoundSpawnsOnDistinctCellsATenthOfASecondApart) {
  // A frame of 0.01 s is set before the start because a spawn can appear only on a frame, and the
  // frame length limits how exactly the gaps can be measured.
  driver.SetDelta(0.01);
  GameController& controller = Start(Level());
  std::vector<float> appeared;
  // Both listeners must be in place before the first frames run, or the early spawns would go
  // uncounted.
  controller.Events().MonsterSpawnedEvent.Add([&] { appeared.push_back(engine::Time::time()); });
  int waveSpawns = 0;
  controller.Events().MonsterWaveSpawnedEvent.Add([&] { ++waveSpawns; });
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  EXPECT_EQ(controller.State().WaveRoundCount, 1);
  EXPECT_EQ(controller.State().LastMonsterSpawnRound, 1);
  const std::vector<Monster*> monsters = controller.MonsterManager()->GetMonsters();
  ASSERT_GE(monsters.size(), 2u) << "the level's first wave spawns two at least";
  ASSERT_EQ(appeared.size(), monsters.size());
  EXPECT_EQ(waveSpawns, 1) << "one completion, for the last";
  // The tolerance is a little over one frame of 0.01 s: a gap of 0.09 or 0.11 passes, one of 0.12
  // fails.
  for (size_t i = 1; i < appeared.size(); ++i)
    EXPECT_NEAR(appeared[i] - appeared[i - 1], 0.1f, 0.0105f) << i;
  // A set drops duplicates, so two monsters on one cell would make it smaller than the list. A
  // single null cell would not change the size, hence the separate count of nullptr.
  std::set<Cell*> cells;
  for (Monster* m : monsters) cells.insert(m->CurrentCell);
  EXPECT_EQ(cells.size(), monsters.size());
  EXPECT_EQ(cells.count(nullptr), 0u);
}

TEST_F(BattleRules, TheFirstRoundOfAWaveSpawnsUnlessTheCapIsAlive) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  GameState& record = controller.State();
  // The wave's round is pinned to 1 so that the alive count alone decides between the two answers
  // below.
  record.WaveRoundCount = 1;
  const int cap = controller.Level()->GetMaxMonsters();
  // Without room below the cap the loop further down would spawn nothing, and the change from true
  // to false would not be tested.
  ASSERT_LT(controller.GetAliveMonsterCount(), cap);
  EXPECT_TRUE(controller.MustSpawnMoreMonsters());
  // Fill up to the cap on free cells.
  const MonsterConfig& row = *App::Instance().Configs().Monsters->GetConfig("mushroom");
  // This ends only because a spawned monster counts as alive at once, with no frame in between. It
  // also relies on layers 0 to 5 having enough free cells to reach the cap, as the cell lookup
  // returns null when its layers are full.
  while (controller.GetAliveMonsterCount() < cap)
    controller.SpawnMonster(0, controller.GetMonsterSpawnCell(0, 5), row, 0, nullptr, 0);
  EXPECT_TRUE(controller.IsMonsterCountLimitReached());
  EXPECT_FALSE(controller.MustSpawnMoreMonsters());
  EXPECT_FALSE(controller.IsAboutToSpawnMonsters());
}

TEST_F(BattleRules, ASpawnWithNoFreeCellIsSkippedWithAWarningAndStillCompletes) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  // The first world's first end chests go to layers 0 and 1: take every cell there.
  const MonsterConfig& row = *App::Instance().Configs().Monsters->GetConfig("mushroom");
  // The lookup returns null once layers 0 and 1 are full, which ends the loop. That last, failed
  // lookup comes before the log is checked, so the warning is expected even before a chest is
  // tried.
  while (Cell* cell = controller.GetMonsterSpawnCell(0, 1))
    controller.SpawnMonster(0, cell, row, 0, nullptr, 0);
  const std::vector<Monster*> all = controller.MonsterManager()->GetMonsters();
  // Two layers of 24 columns make 48 cells. Monsters of the first wave that already stood there
  // count too, and the null check comes first because a monster may have no cell.
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](Monster* m) { return m->CurrentCell && m->CurrentCell->Layer <= 1; }),
            48)
      << "both inner layers full";
  EXPECT_TRUE(log->ContainsSubstring("No free cell to spawn on in layers 0 to 1"));
  int completions = 0;
  // The listener is added after the filling, so that it counts nothing but the completion raised
  // by SpawnChests. No frame is run before the check: a skipped spawn has to complete inside the
  // call, or whoever waits for the wave would wait on.
  controller.Events().MonsterWaveSpawnedEvent.Add([&] { ++completions; });
  const size_t before = controller.MonsterManager()->GetMonsters().size();
  controller.SpawnChests();
  EXPECT_EQ(controller.MonsterManager()->GetMonsters().size(), before) << "no chest placed";
  EXPECT_EQ(completions, 1) << "the spawn completed at once";
}

TEST_F(BattleRules, TheEndChestComesOncePerBattleInTheLastWave) {
  GameController& controller = Start(Level("w00L00", 0));  // two waves
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  ASSERT_EQ(controller.Level()->GetWaveMaxCount(), 2);
  EXPECT_FALSE(controller.CanSpawnEndGameChest()) << "not before the last wave";
  // Ending the first of the two waves brings the level to its last one, the condition that was
  // still missing above.
  controller.Level()->EndWave();
  ASSERT_TRUE(controller.Level()->IsLastWaveReached());
  // The question has a side effect: the first call that answers true uses up the battle's one
  // chest, and the calls after it answer false though nothing else has changed. Ask once and keep
  // the answer.
  EXPECT_TRUE(controller.CanSpawnEndGameChest());
  EXPECT_FALSE(controller.CanSpawnEndGameChest());
  EXPECT_FALSE(controller.CanSpawnEndGameChest());
}

// The level is the count divided by five and rounded down, then capped: 4 gives 0, 249 gives 49
// and 250 gives 50, while 1000 would give 200 and is held at 50. The cases sit on both sides of
// each step.
TEST_F(BattleRules, TheEndChestsLevelIsOnePerFiveChestsUpToFifty) {
  struct Case {
    int spawned;
    int level;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0},
      {4, 0},
      {5, 1},
      {60, 12},
      {249, 49},
      {250, 50},
      {1000, 50},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(GameController::EndGameChestLevel(c.spawned), c.level) << c.spawned;
}

TEST_F(BattleRules, TheFirstWorldsFirstEndChestsLieNextToTheHero) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  // Taken by reference, so that the counts written below reach the profile itself and the increase
  // made by SpawnChests can be read back.
  WorldProfile& world = player->LevelManager().GetWorldProfile("w00");
  // The counts 0 and 2 stand for the first and the third chest of the world. Each must land on
  // layer 0 or 1 and raise the count by exactly one.
  for (int spawned : {0, 2}) {
    world.EndGameChestSpawned = spawned;
    controller.SpawnChests();
    EXPECT_EQ(world.EndGameChestSpawned, spawned + 1);
    const std::vector<Monster*> all = controller.MonsterManager()->GetMonsters();
    // The chest is found as the last entry, which holds as long as new monsters are appended to
    // the manager's list.
    Monster* chest = all.back();
    ASSERT_TRUE(chest->IsChest());
    ASSERT_NE(chest->CurrentCell, nullptr);
    EXPECT_LE(chest->CurrentCell->Layer, 1) << spawned;
  }
}

TEST_F(BattleRules, TheComboRaisesTheHeroesDamageAndResetsASecondAfterItEnds) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  Hero& hero = *controller.Hero();
  Monster* monster = controller.MonsterManager()->GetMonsters().front();
  std::vector<int> updates;
  std::vector<int> finished;
  controller.Events().ComboUpdatedEvent.Add([&](int n) { updates.push_back(n); });
  controller.Events().ComboFinishedEvent.Add([&](int n) { finished.push_back(n); });

  // The same seed is set before both damage draws, so the random part is equal and the combo is
  // the only difference between them.
  engine::Random::InitState(7);
  const int plain = hero.GetDamage();
  // A target still pending keeps the combo open, so the two hits below count up without a finished
  // event.
  hero.PendingTargets = {monster};  // the attack goes on
  controller.OnDamaged(&hero, monster, hero.GetCurrentWeapon(), 1);
  controller.OnDamaged(&hero, monster, hero.GetCurrentWeapon(), 1);
  EXPECT_EQ(hero.GetComboDamageBonus(), 2);
  engine::Random::InitState(7);
  // Two hits made so far raise the damage of the next by half, rounded up: a plain 7 would become
  // 10.5 and so 11.
  EXPECT_EQ(hero.GetDamage(), static_cast<int>(std::ceil(plain * 1.5f))) << "the third hit";
  EXPECT_TRUE(finished.empty());

  // With no target left the next hit closes the combo, which then reports its full length of 3.
  hero.PendingTargets.clear();  // the last target
  controller.OnDamaged(&hero, monster, hero.GetCurrentWeapon(), 1);
  EXPECT_EQ(finished, std::vector<int>{3});
  EXPECT_EQ(controller.ComboCountTotal(), 3);
  EXPECT_EQ(updates, (std::vector<int>{1, 2, 3}));
  // The waits of 0.9 s and then 0.2 s lie on both sides of the one-second reset. The casts cut off
  // part of a frame, so one frame is added to the second wait to be sure of passing it. The reset
  // is reported as an update to 0.
  driver.Step(static_cast<int>(0.9 / Step));
  EXPECT_EQ(updates.size(), 3u) << "not yet reset";
  driver.Step(static_cast<int>(0.2 / Step) + 1);
  EXPECT_EQ(updates, (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(BattleRules, ASingleHitIsNoComboAndDamageToTheHeroIsNoneOfTheBattles) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  Hero& hero = *controller.Hero();
  Monster* monster = controller.MonsterManager()->GetMonsters().front();
  std::vector<std::string> used;
  controller.Events().WeaponUsedEvent.Add([&](const std::string& id) { used.push_back(id); });
  int finished = 0;
  controller.Events().ComboFinishedEvent.Add([&](int) { ++finished; });
  // No pending target means that this hit ends the attack, yet a combo of one raises no finished
  // event.
  hero.PendingTargets.clear();
  controller.OnDamaged(&hero, monster, hero.GetCurrentWeapon(), 1);
  EXPECT_EQ(finished, 0);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0], hero.GetCurrentWeapon()->GetSpriteName());
  // A hit on the hero comes without a weapon here. It must neither report a weapon as used nor
  // change the combo, which stays at 1.
  controller.OnDamaged(monster, &hero, nullptr, 1);
  EXPECT_EQ(used.size(), 1u);
  EXPECT_EQ(controller.ComboCountCurrent(), 1);
}

}  // namespace

namespace {

using BattleBombs = BattleControllerFixture;

// A bomb on the board covering cell's layer and the next outwards, two columns wide.
Bomb* PlaceBomb(GameController& controller, int layer, int column) {
  engine::Object* object = engine::Resources::Instantiate("MapObjects/BombObject");
  auto* bomb = object ? object->GetComponent<Bomb>() : nullptr;
  if (!bomb) return nullptr;
  GridCircle& grid = controller.Grid();
  // The two cells are neighbours on the same layer and give the bomb its width; the layer further
  // out is added by the bomb itself.
  bomb->OnDrop(grid.GetCell(layer, column), grid.GetCell(layer, column + 1));
  controller.AddBomb(*bomb);
  return bomb;
}

TEST_F(BattleBombs, ABombWhoseFuseRunsOutExplodesAtTheRoundStartAndHoldsTheRoundAQuarterSecond) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  ASSERT_NE(PlaceBomb(controller, 3, 0), nullptr);
  ASSERT_NE(PlaceBomb(controller, 3, 10), nullptr);
  std::vector<engine::Vec3> explosions;
  controller.Events().BombExplosionEvent.Add([&](engine::Vec3 at) { explosions.push_back(at); });
  controller.Bombs()[1]->OnRoundStarted();  // the second one's fuse is a round shorter
  // The loop runs one time less than FuseRounds. With the extra call above, the second bomb has
  // then counted FuseRounds rounds and the first one fewer, but neither has exploded: a fuse that
  // has run out sets its bomb off at the next round start.
  for (int round = 1; round < Bomb::FuseRounds; ++round) controller.HandleBombsOnRoundStarted();
  EXPECT_TRUE(explosions.empty());
  EXPECT_TRUE(controller.IsNewRoundReady());
  controller.HandleBombsOnRoundStarted();
  EXPECT_EQ(explosions.size(), 1u) << "the shorter fuse only";
  EXPECT_EQ(controller.Bombs().size(), 1u);
  EXPECT_FALSE(controller.IsNewRoundReady());
  // 0.2 s is still inside the hold and 0.3 s is past it, which brackets the quarter second. The
  // added frame makes up for the part lost in the casts.
  driver.Step(static_cast<int>(0.2 / Step));
  EXPECT_FALSE(controller.IsNewRoundReady());
  driver.Step(static_cast<int>(0.1 / Step) + 1);
  EXPECT_TRUE(controller.IsNewRoundReady());
}

TEST_F(BattleBombs, AMonsterOnTwoBombsSetsOffBothAndNoOther) {
  GameController& controller = Start(Level());
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  // The first wave is killed off so that the monster placed below is the one that can touch a
  // bomb.
  for (Monster* m : controller.MonsterManager()->GetMonsters()) m->Kill();
  const MonsterConfig& row = *App::Instance().Configs().Monsters->GetConfig("mushroom");
  Cell* cell = controller.Grid().GetCell(4, 6);
  ASSERT_FALSE(cell->IsOccupied());
  controller.SpawnMonster(0, cell, row, 0, nullptr, 0);
  PlaceBomb(controller, 4, 5);   // covers columns 5 and 6
  PlaceBomb(controller, 4, 20);  // far away
  PlaceBomb(controller, 3, 6);   // layers 3 and 4: covers the monster too
  ASSERT_EQ(controller.Bombs().size(), 3u);
  // The far bomb is remembered by address because its index changes from 1 to 0 when the others
  // are removed.
  Bomb* far = controller.Bombs()[1].get();
  int explosions = 0;
  controller.Events().BombExplosionEvent.Add([&](engine::Vec3) { ++explosions; });
  // One call has to handle both hits, at indices 0 and 2, although the list shrinks with each
  // explosion. Stopping after the first, or skipping an entry after a removal, would leave two
  // bombs.
  controller.CheckBombCollision();
  EXPECT_EQ(explosions, 2);
  ASSERT_EQ(controller.Bombs().size(), 1u);
  EXPECT_EQ(controller.Bombs()[0].get(), far);
}

TEST_F(BattleBombs, ExplodingABombThatIsNotThereOnlyWarns) {
  GameController& controller = Start(Level());
  PlaceBomb(controller, 2, 2);
  // With one bomb the valid index is 0. An index out of range is logged with both numbers and
  // leaves the list as it was.
  controller.BombExplode(3);
  EXPECT_TRUE(log->Contains("Bomb Explose index out of bound. index = 3, bomb count = 1"));
  EXPECT_EQ(controller.Bombs().size(), 1u);
}

}  // namespace
