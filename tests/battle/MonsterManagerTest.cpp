/*
 * Spawns monsters through a MonsterManager on the battle fixture's grid and checks how they grow
 * in, age, choose targets, move and are counted. Rounds are advanced by raising the round-ended
 * event on the GameEvents the manager was given, while delays and tweens pass only when the driver
 * runs frames. A monster turn has a fixed order: PrepareMonsterTurn first decides who attacks and
 * who moves, then the attacking or moving phase is started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BattleFixture.h"
#include "battle/Monster.h"
#include "battle/MonsterManager.h"
#include "engine/core/Time.h"
#include "foundation/tables/MonsterConfig.h"
#include "progression/GameEvents.h"

namespace {

// The defaults give a plain melee walker with no attack rhythm and, with life 0, no age limit.
// Equal minimum and maximum damage leave no spread.
MonsterConfig Row(const char* id, WeaponType weapon = WeaponType::Melee, int attackEvery = 0,
                  int life = 0, const char* forward = "Center", const char* backward = "Back") {
  MonsterConfig c;
  c.Id = id;
  c.Name = id;
  c.DamageMin = 10;
  c.DamageMax = 10;
  c.HP = 20;
  c.WeaponType = weapon;
  c.AttackEachRoundCount = attackEvery;
  c.LifeDurationRoundCount = life;
  c.MovePatternForward = forward;
  c.MovePatternBackward = backward;
  c.AttackAttemptCountMax = 10;
  return c;
}

class MonsterManagerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    hero = MakeFigure("hero00", Element::None, nullptr, true);
    hero->SetPosition(0, 0);
    hero->SetHitPoints(1000, 1000);
    manager =
        std::make_unique<MonsterManager>(nullptr, nullptr, events, gameEvents, *hero, grid, false);
  }
  // The manager goes first, while the hero, grid and events it was built with still exist.
  void TearDown() override { manager.reset(); }

  Monster* Spawn(const MonsterConfig& row, int layer, int column, int level = 0) {
    Monster* m = manager->SpawnMonster(0, grid.GetCell(layer, column), row, level);
    EXPECT_NE(m, nullptr);
    return m;
  }
  // Raises only the event, without playing a turn, so round counters advance while nobody moves or
  // attacks.
  void EndRounds(int n) {
    for (int i = 0; i < n; ++i) gameEvents.OnRoundEnded();
  }

  GameEvents gameEvents;
  TestFigure* hero = nullptr;
  std::unique_ptr<MonsterManager> manager;
};

// The boost grows by 0.2 a level, so level 3 gives 1 + 3 * 0.2 = 1.6. Wear rises in steps instead,
// and a chest stays at 1 even at level 4.
TEST(MonsterStrength, BoostAndWearFollowTheMuseumLevel) {
  struct Case {
    int level;
    float boost;
    int wear;
  };
  // clang-format off
  const Case cases[] = {
      {0, 1.0f, 1},
      {3, 1.6f, 2},
      {4, 1.8f, 3},
  };
  // clang-format on
  const MonsterConfig mushroom = Row("mushroom");
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MonsterManager::StatBoostFor(c.level), c.boost) << c.level;
    EXPECT_EQ(MonsterManager::WeaponWearFor(mushroom, c.level), c.wear) << c.level;
  }
  EXPECT_EQ(MonsterManager::WeaponWearFor(Row("chest"), 4), 1);
}

TEST_F(MonsterManagerTest, ASpawnedMonsterIsNamedPlacedAndGrowsIn) {
  int spawned = 0;
  gameEvents.MonsterSpawnedEvent.Add([&] { ++spawned; });
  bool after = false;
  Monster* m =
      manager->SpawnMonster(0.5f, grid.GetCell(3, 4), Row("mushroom"), 5, [&] { after = true; });
  // The suffix counts spawns of every kind together, which is why the acorn below becomes acorn_1
  // and not acorn_0.
  EXPECT_EQ(m->gameObject().name(), "mushroom_0");
  EXPECT_EQ(m->HPMax(), 40);  // boost 2 at level 5
  EXPECT_EQ(m->CurrentCell, grid.GetCell(3, 4));
  EXPECT_EQ(m->gameObject().tag(), "Monster");
  EXPECT_FLOAT_EQ(m->gameObject().localScale().x, 0);
  // The 0.5 s delay is followed by the growth, so at 0.7 s nothing is announced yet. By 0.8 s the
  // event, the callback and full scale have all arrived.
  driver.RunFor(0.7);
  EXPECT_EQ(spawned, 0);
  driver.RunFor(0.1);
  EXPECT_EQ(spawned, 1);
  EXPECT_TRUE(after);
  EXPECT_FLOAT_EQ(m->gameObject().localScale().x, 1);
  EXPECT_EQ(Spawn(Row("acorn"), 3, 6)->gameObject().name(), "acorn_1");
}

TEST_F(MonsterManagerTest, ADragonAttacksEveryThirdRoundFromWhereItStands) {
  Monster* dragon = Spawn(Row("dragon", WeaponType::Fireball, 3), 4, 2);
  EndRounds(2);  // rounds r and r + 1
  EXPECT_FALSE(dragon->IsWaitingToAttack());
  EndRounds(1);  // round r + 2: it attacks in round r + 3
  EXPECT_TRUE(dragon->IsWaitingToAttack());
  manager->PrepareMonsterTurn();
  EXPECT_TRUE(manager->AreMonstersAttacking());
  EXPECT_FALSE(manager->AreMonstersMoving());
  manager->StartMonsterAttackingPhase();
  EXPECT_EQ(dragon->CurrentAttackTarget.get(), hero);
}

TEST_F(MonsterManagerTest, AMonsterLivesItsRoundsAndThenVanishes) {
  Monster* brief = Spawn(Row("mushroom", WeaponType::Melee, 0, 7), 5, 0);
  Monster* lasting = Spawn(Row("woodlog"), 5, 4);
  EndRounds(6);
  EXPECT_FALSE(brief->IsDead());
  EndRounds(1);  // the end of its seventh round
  EXPECT_TRUE(brief->IsDead());
  // With a life of 0 the log outlasts 27 rounds in total.
  EndRounds(20);
  EXPECT_FALSE(lasting->IsDead());
}

TEST_F(MonsterManagerTest, AMeleeMonsterOnTheFirstLayerAttacksAndASalamanderTwice) {
  Monster* salamander = Spawn(Row("salamander"), 0, 3);
  Monster* walker = Spawn(Row("mushroom"), 3, 10);
  // The row has no attack rhythm, so the salamander is marked as waiting by hand. The walker on
  // layer 3 is not, and must end up without a target.
  salamander->SetWaitingToAttack();
  manager->PrepareMonsterTurn();
  manager->StartMonsterAttackingPhase();
  EXPECT_EQ(salamander->CurrentAttackTarget.get(), hero);
  ASSERT_EQ(salamander->PendingTargets.size(), 1u);  // the second attack still to come
  EXPECT_EQ(salamander->PendingTargets[0].get(), hero);
  EXPECT_EQ(walker->CurrentAttackTarget.get(), nullptr);
}

TEST_F(MonsterManagerTest, MovesAreAnnouncedATenthOfASecondApartAndReservedCellsWait) {
  Spawn(Row("mushroom"), 3, 1);
  Spawn(Row("mushroom"), 3, 5);
  Spawn(Row("mushroom"), 3, 9);
  // The cell straight ahead of the acorn is reserved below, so it must stay put and announce
  // nothing: four monsters, but three moves.
  Monster* blocked = Spawn(Row("acorn"), 4, 12);
  grid.GetCell(3, 12)->AddIncoming(*hero);  // someone else is on the way there
  std::vector<float> moved;
  gameEvents.MonsterMovedEvent.Add([&] { moved.push_back(engine::Time::time()); });
  manager->PrepareMonsterTurn();
  const float start = engine::Time::time();
  manager->StartMonsterMovingPhase();
  EXPECT_TRUE(manager->AreMonstersMoving());
  driver.RunFor(0.5);
  ASSERT_EQ(moved.size(), 3u);
  // The expected offsets are 0, 0.1 and 0.2 s; the tolerance allows for announcements falling on
  // whole frames.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(moved[i] - start, 0.1f * static_cast<float>(i), 0.015f) << i;
  EXPECT_EQ(blocked->CurrentCell, grid.GetCell(4, 12));
  EXPECT_FALSE(blocked->HasOngoingMovement());
}

TEST_F(MonsterManagerTest, ALockedChestAloneCountsAsNoMonsterButIsCounted) {
  Spawn(Row("chestLocked", WeaponType::None, 0, 0, "None", "None"), 2, 2);
  EXPECT_TRUE(manager->AreMonstersAllDead());
  EXPECT_EQ(manager->GetAliveMonsterCount(), 1);
  Monster* m = Spawn(Row("mushroom"), 3, 3);
  EXPECT_FALSE(manager->AreMonstersAllDead());
  EXPECT_EQ(manager->GetAliveMonsterCount(), 2);
  // Killing the mushroom leaves only the chest, which again does not keep the battle going.
  m->Kill();
  EXPECT_TRUE(manager->AreMonstersAllDead());
}

}  // namespace
