/*
 * Checks how monsters, a hero and a chest behave as battle figures, from the numbers in their
 * config rows to their moves, hits and deaths. Monster tests copy one base row, change the fields
 * under test, and spawn a figure that reports to the fixture's shared event hub. Where chance
 * matters the tests script the random draws, and where movement takes time they run the frame
 * driver before looking at positions. The hero tests add save records and weapons beneath the
 * figure, so a change made through the hero can be read back from those records. That layer also
 * takes the hero down before the objects it listens to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "BattleFixture.h"
#include "battle/CharacterVisual.h"
#include "battle/Chest.h"
#include "battle/Hero.h"
#include "battle/Monster.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "foundation/tables/ChestConfig.h"
#include "foundation/tables/HeroConfig.h"
#include "foundation/tables/LootProfile.h"
#include "foundation/tables/MonsterConfig.h"
#include "progression/ChestData.h"
#include "progression/ChestEvents.h"
#include "progression/ChestProfiles.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/HeroProfiles.h"
#include "progression/RewardLoot.h"
#include "progression/WeaponEvents.h"

namespace {

// The built-in mushroom's row: 20 HP, hits of 10 to 16, melee.
MonsterConfig MushroomRow() {
  MonsterConfig c;
  c.Id = "mushroom";
  c.Name = "MAGIC MUSHROOM";
  // From 10 to 16 there are seven whole numbers, the count the boost test relies on. Widening the
  // range means changing that test too.
  c.DamageMin = 10;
  c.DamageMax = 16;
  c.HP = 20;
  c.Element = Element::A;
  c.MovePatternForward = "Center";
  c.MovePatternBackward = "Back";
  c.WeaponType = WeaponType::Melee;
  c.AttackAttemptCountMax = 10;
  return c;
}

class HeroMonsterTest : public BattleFixture {
 protected:
  // The figure gets the fixture's event hub, so a handler that a test adds there hears it. The
  // rewards are plain pointers to objects the tests keep on their own stack. ASSERT_NE does not
  // compile in a function that returns a value, so a failed creation is recorded as a failure and
  // null is still returned.
  Monster* Spawn(const MonsterConfig& row, float boost = 1, int wear = 1,
                 std::vector<const Reward*> rewards = {}) {
    Monster* m = Monster::Create(row, rewards, events, boost, wear);
    EXPECT_NE(m, nullptr);
    return m;
  }
  // Dereferences the looked-up cell, so the layer and column must exist on the grid.
  void PlaceAt(Character& c, int layer, int column) { Place(c, *grid.GetCell(layer, column)); }
};

TEST_F(HeroMonsterTest, AMonstersHealthAndHitsFollowItsBoost) {
  struct Case {
    float boost;
    int hp, min, max;
  };
  // clang-format off
  const Case cases[] = {
      {1.0f, 20, 10, 16},  // level 0
      {2.0f, 40, 20, 32},  // level 5
  };
  // clang-format on
  engine::Random::InitState(7);
  for (const Case& c : cases) {
    Monster* m = Spawn(MushroomRow(), c.boost);
    EXPECT_EQ(m->HPMax(), c.hp);
    EXPECT_EQ(m->HP(), c.hp);
    // The seed is fixed, so the 400 draws repeat from run to run, and they are plenty to show each
    // of seven values at least once.
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(m->ComputeDamage());
    EXPECT_EQ(*seen.begin(), c.min) << c.boost;
    EXPECT_EQ(*seen.rbegin(), c.max) << c.boost;
    // The draw is made first and scaled afterwards. At boost 2 the hits are 20, 22, 24 and so on
    // to 32, still seven values; scaling the limits before drawing would give up to thirteen.
    EXPECT_EQ(seen.size(), 7u) << "every whole draw from min to max, scaled";
  }
}

TEST_F(HeroMonsterTest, TheRowDecidesTheMonstersKindAndPattern) {
  Monster* m = Spawn(MushroomRow(), 1, 2);
  EXPECT_TRUE(m->IsMonster());
  EXPECT_EQ(m->gameObject().tag(), "Monster");
  EXPECT_TRUE(m->IsMeleeAttack());
  EXPECT_FALSE(m->IsRangedAttack());
  EXPECT_TRUE(m->CanAttack());
  EXPECT_FALSE(m->CanLevelUp());
  // The 2 is the wear passed to Spawn, separate from the damage dealt to figures.
  EXPECT_EQ(m->DamageToWeapon(), 2);
  EXPECT_EQ(m->GetCharacterElement(), Element::A);
  // The argument true selects the forward pattern: the row says "Center" forward and "Back"
  // backward, so a mix-up of the two would show here.
  EXPECT_EQ(m->MovePattern().GetDirections(true),
            std::vector<MoveDirection>{MoveDirection::Center});
  // The child exists even for a melee monster and is merely switched off, which is why it can be
  // looked up and dereferenced.
  EXPECT_FALSE(m->gameObject().FindChild("WeaponShape")->activeSelf());
  MonsterConfig dragon = MushroomRow();
  dragon.Id = "dragon";
  dragon.WeaponType = WeaponType::Fireball;
  Monster* d = Spawn(dragon);
  EXPECT_TRUE(d->IsFireballAttack());
  // A fireball counts as a ranged attack as well as being a kind of its own.
  EXPECT_TRUE(d->IsRangedAttack());
  MonsterConfig unarmed = MushroomRow();
  // DamageMax is still 16 here, so a minimum of 0 is enough to make the monster unable to attack.
  unarmed.DamageMin = 0;
  EXPECT_FALSE(Spawn(unarmed)->CanAttack());
}

TEST_F(HeroMonsterTest, HitsPayTheCoinsInShareOfTheDamageAndTheKillingBlowPaysTheRest) {
  MonsterConfig row = MushroomRow();
  // With 100 health, the damage reads directly as a percentage of the coins.
  row.HP = 100;
  RewardLoot coins(LootProfile::Create("lootCoin", 10), 1, false);
  RewardLoot rubies(LootProfile::Create("lootGem", 99), 1, false);
  // The rubies come first in the list and hold 99, so taking the first reward instead of looking
  // for the coins would give wrong amounts at once.
  Monster* m = Spawn(row, 1, 1, {&rubies, &coins});
  EXPECT_EQ(m->ExpenseCoinsOnHit(25), 2);  // floor(0.25 x 10)
  EXPECT_EQ(m->CoinsRewardOnHitRemaining(), 8);
  EXPECT_EQ(m->ExpenseCoinsOnHit(0), 0);
  // 0.6 x 10 = 6 is taken from the 8 left, which leaves 2 for the oversized hit that follows.
  EXPECT_EQ(m->ExpenseCoinsOnHit(60), 6);
  EXPECT_EQ(m->ExpenseCoinsOnHit(500), 2);  // never more than remains
  EXPECT_EQ(m->ExpenseCoinsOnHit(50), 0);

  Monster* other = Spawn(row, 1, 1, {&coins});
  EXPECT_EQ(other->ExpenseCoinsOnHit(30), 3);
  // Health has to be at 0 before the coins are asked for. A hit of 1 on a living monster would pay
  // floor(0.01 x 10) = 0; on a dead one it pays the remaining 10 - 3 = 7.
  other->SetHP(0);
  EXPECT_EQ(other->ExpenseCoinsOnHit(1), 7);  // the killing blow: all that is left
  // A reward list without coins pays nothing, however many rubies it holds.
  EXPECT_EQ(Spawn(row, 1, 1, {&rubies})->ExpenseCoinsOnHit(50), 0);
}

TEST_F(HeroMonsterTest, AMonsterOfNoHealthPaysWithoutDividingByZero) {
  MonsterConfig row = MushroomRow();
  // The share of a hit is damage over maximum health, here 1 / 0. Health is then set to 1 because
  // a figure at 0 would take the killing-blow path, which also pays 10 and would hide the case.
  row.HP = 0;
  RewardLoot coins(LootProfile::Create("lootCoin", 10), 1, false);
  Monster* m = Spawn(row, 1, 1, {&coins});
  m->SetHP(1);  // alive, with a maximum of 0
  EXPECT_EQ(m->ExpenseCoinsOnHit(1), 10);
}

TEST_F(HeroMonsterTest, TheGhostEscapesToTheFarSideUnlessItIsTaken) {
  MonsterConfig row = MushroomRow();
  row.Id = "ghost";
  TestFigure* attacker = MakeFigure("hero00", Element::None, nullptr, true);
  Monster* ghost = Spawn(row);
  PlaceAt(*ghost, 2, 3);

  Draws({0.4f});  // below one half: it stays
  ghost->OnIncomingAttack(attacker);
  EXPECT_FALSE(ghost->HasTeleported());
  EXPECT_EQ(ghost->CurrentCell, grid.GetCell(2, 3));

  // The draw of 0.9 is high enough to escape, but the cell twelve columns on in the same layer is
  // taken, so the ghost stays where it is.
  Monster* blocker = Spawn(MushroomRow());
  PlaceAt(*blocker, 2, 15);
  Draws({0.9f});
  ghost->OnIncomingAttack(attacker);
  EXPECT_FALSE(ghost->HasTeleported());
  // Moving the blocker to another layer frees the cell for the next attempt.
  blocker->SetCurrentCell(grid.GetCell(4, 15));

  bool seen = false;
  events.DodgedEvent.Add([&](Character*, Character* d, engine::Vec3) { seen = d == ghost; });
  // Exactly 0.5 already counts as an escape, so together with 0.4 above this fixes the limit and
  // the side it falls on.
  Draws({0.5f});
  ghost->OnIncomingAttack(attacker);
  EXPECT_TRUE(ghost->HasTeleported());
  // The cell changes at once, while the figure's position catches up as frames run. Code that asks
  // the grid therefore sees the ghost on the far side before it is drawn there.
  EXPECT_EQ(ghost->CurrentCell, grid.GetCell(2, 15));
  EXPECT_TRUE(attacker->PendingTargets.empty());  // a weapon that cannot counter the ghost
  driver.RunFor(1.0);
  const engine::Vec3 far = grid.GetCell(2, 15)->ToMapPos();
  EXPECT_NEAR(ghost->GetPosition().x, far.x, 1e-4);
  EXPECT_NEAR(ghost->GetPosition().y, far.y, 1e-4);
  EXPECT_TRUE(seen);
  // The new round clears the escape mark; the steps below depend on this reset to try again.
  ghost->OnRoundStarted();
  EXPECT_FALSE(ghost->HasTeleported());

  // A weapon that counters the ghost puts it first among the attacker's targets.
  WeaponConfig counterRow = MakeWeaponConfig("weapon06");
  counterRow.CanCounterGhost = true;
  WeaponData counter(counterRow);
  attacker->currentWeapon = &counter;
  Draws({1.0f});
  ghost->OnIncomingAttack(attacker);
  // An ASSERT, since the next line indexes the list.
  ASSERT_EQ(attacker->PendingTargets.size(), 1u);
  EXPECT_EQ(attacker->PendingTargets[0].get(), ghost);
  // A counter-attack is never escaped.
  ghost->OnRoundStarted();
  // The draw of 1.0 would otherwise be enough to escape, so it is the counter mark that holds the
  // ghost in place.
  attacker->SetNextAttackAsCounter();
  Draws({1.0f});
  ghost->OnIncomingAttack(attacker);
  EXPECT_FALSE(ghost->HasTeleported());
}

TEST_F(HeroMonsterTest, ADeadMonsterFliesTwelveUnitsAwayFromTheBlowButABossStays) {
  Monster* m = Spawn(MushroomRow());
  m->SetPosition(0, 2);
  // The blow takes 1 of 20 health and is there to leave its direction (0, 1) behind. OnDead,
  // called directly, uses it: from y = 2 the flight ends at 2 + 12 = 14.
  m->TakeDamage(nullptr, nullptr, 1, {0, 1});
  m->OnDead();
  driver.RunFor(0.6);
  EXPECT_NEAR(m->GetPosition().x, 0, 1e-3);
  EXPECT_NEAR(m->GetPosition().y, 14, 1e-3);

  Monster* boss = Spawn(MushroomRow());
  boss->IsBoss = true;
  boss->SetPosition(1, 1);
  boss->TakeDamage(nullptr, nullptr, 1, {0, 0});
  boss->OnDead();
  driver.RunFor(0.6);
  EXPECT_NEAR(boss->GetPosition().x, 1, 1e-4);
  EXPECT_NEAR(boss->GetPosition().y, 1, 1e-4);
}

// Puts a hero on top of a config, a save record and two weapons. The test keeps all of these as
// members, so it can inspect what the hero changed or subscribed to.
class HeroTest : public HeroMonsterTest {
 protected:
  void SetUp() override {
    HeroMonsterTest::SetUp();
    config.Id = "hero00";
    config.Name = "HERO";
    config.HpMaxBase = 100;
    profile.Id = "hero00";
    profile.Level = 1;
    // Well below the maximum of 100, so saved health and maximum health cannot be mistaken for
    // each other.
    profile.HP = 20;
    // The sword is first and becomes the weapon in hand. The lance is left out so that tests can
    // bring in a weapon the hero does not yet own.
    data = std::make_unique<HeroData>(config, profile, std::vector<WeaponData*>{&sword, &axe},
                                      heroEvents);
    hero = Hero::Create(*data, weaponEvents, events);
    ASSERT_NE(hero, nullptr);
    heroRef = hero;
  }
  // The weapons and hubs outlive the figure, as in a battle.
  void TearDown() override {
    // One test destroys the hero itself. The reference then reads as null and the second
    // destruction is skipped, which the raw hero pointer could not tell.
    if (Hero* h = heroRef.get()) engine::Object::DestroyImmediate(&h->gameObject());
  }

  HeroConfig config;
  HeroProfile profile;
  HeroEvents heroEvents;
  WeaponEvents weaponEvents;
  // Members are initialised in the order they are declared, so the rows must stay above the
  // weapons built from them.
  WeaponConfig swordRow = MakeWeaponConfig("weapon01");
  WeaponConfig axeRow = MakeWeaponConfig("weapon05");
  WeaponConfig lanceRow = MakeWeaponConfig("weapon06");
  WeaponData sword{swordRow};
  WeaponData axe{axeRow};
  WeaponData lance{lanceRow};
  std::unique_ptr<HeroData> data;
  Hero* hero = nullptr;
  engine::Ref<Hero> heroRef;
};

TEST_F(HeroTest, TheHerosHealthIsItsSavedRecords) {
  EXPECT_EQ(hero->gameObject().tag(), "Hero");
  EXPECT_TRUE(hero->CanJump());
  EXPECT_EQ(hero->GetCurrentWeapon(), &sword);
  EXPECT_EQ(hero->TakeDamage(nullptr, nullptr, 7, {}), 7);
  // Damage goes straight into the saved record: 20 - 7 = 13. The maximum likewise follows the
  // record, since raising the level there changes it with no call on the hero.
  EXPECT_EQ(profile.HP, 13);
  EXPECT_EQ(hero->HPMax(), 100);
  profile.Level = 2;  // 1.1 x 100 + 2, to a multiple of 10
  EXPECT_EQ(hero->HPMax(), 110);
  EXPECT_EQ(hero->GetWeapon("weapon05"), &axe);
  // The lookup covers the hero's own list, and the lance was not put in it.
  EXPECT_EQ(hero->GetWeapon("weapon06"), nullptr);
  EXPECT_EQ(hero->GetWeaponItem("weapon04Bomb"), nullptr);
}

TEST_F(HeroTest, ANewListKeepsTheWeaponInHandOrTakesItsFirst) {
  // The axe now leads the list, yet the sword stays in hand because it is still present. The
  // second list lacks the sword, so its first entry, the lance, takes over.
  hero->UpdateWeapons({&axe, &sword});
  EXPECT_EQ(hero->GetCurrentWeapon(), &sword);
  hero->UpdateWeapons({&lance, &axe});
  EXPECT_EQ(hero->GetCurrentWeapon(), &lance);
  // The broken handler followed the weapon.
  EXPECT_EQ(sword.BrokenEvent.Count(), 0u);
  EXPECT_EQ(lance.BrokenEvent.Count(), 1u);
}

TEST_F(HeroTest, ChangingTheWeaponTwiceLeavesOneHandlerOfEachKind) {
  hero->ChangeWeapon(&axe);
  hero->ChangeWeapon(&lance);
  // The repair and level-up handlers sit on the shared hub, so a change that subscribed again
  // without unsubscribing would show as 2 or 3. The broken handler sits on the weapon itself and
  // has to move with it.
  EXPECT_EQ(weaponEvents.RepairedEvent.Count(), 1u);
  EXPECT_EQ(weaponEvents.LevelUpEvent.Count(), 1u);
  EXPECT_EQ(sword.BrokenEvent.Count(), 0u);
  EXPECT_EQ(axe.BrokenEvent.Count(), 0u);
  EXPECT_EQ(lance.BrokenEvent.Count(), 1u);
  // Destroying the figure must take its handlers off the hub and the weapon, as both live on and
  // would otherwise call into a figure that is gone.
  engine::Object::DestroyImmediate(&hero->gameObject());
  EXPECT_EQ(weaponEvents.RepairedEvent.Count(), 0u);
  EXPECT_EQ(lance.BrokenEvent.Count(), 0u);
  EXPECT_EQ(heroEvents.HeroHealedEvent.Count(), 0u);
}

TEST_F(HeroTest, TheBlowThatEmptiesTheWeaponBreaksItOnce) {
  int broken = 0;
  weaponEvents.BrokenEvent.Add([&](const std::string& id) { broken += id == "weapon01"; });
  // Wears the sword down to its last point, which must not yet count as broken; the next single
  // point does it. The counter adds 1 for the sword's id and 0 for another.
  hero->OnAttack(sword.HP() - 1);
  EXPECT_EQ(broken, 0);
  hero->OnAttack(1);
  EXPECT_EQ(broken, 1);
}

TEST_F(HeroMonsterTest, AChestFigureTakesItsNameFromItsChestAndNeverStrikes) {
  ChestConfig config;
  config.Id = "chestPremium1";
  config.Name = "GOLD CHEST";
  // The skin name differs from the id on purpose: the visual is chosen by "chest", while the
  // figure still answers to "chestPremium1".
  config.PrefabSkinName = "chest";
  ChestEvents chestEvents;
  ChestData data(config, std::make_unique<ChestProfile>(), chestEvents, nullptr);
  Chest* chest = Chest::Create(data, events);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->Id(), "chestPremium1");
  EXPECT_EQ(chest->Name(), "GOLD CHEST");
  EXPECT_EQ(chest->ComputeDamage(), 0);
  EXPECT_EQ(chest->MissRate(), 0);
  EXPECT_EQ(chest->GetCharacterElement(), Element::None);
  EXPECT_EQ(chest->Data(), &data);
  EXPECT_EQ(chest->Visual()->CharacterId(), "chest");
  // The chest's data and events are locals of this test, so the figure goes first, while they
  // still exist.
  engine::Object::DestroyImmediate(&chest->gameObject());
}

TEST_F(HeroMonsterTest, AFrogDivesBeforeOneWalkAndSurfacesBeforeTheNext) {
  MonsterConfig row = MushroomRow();
  row.Id = "frog";
  Monster* frog = Spawn(row);
  PlaceAt(*frog, 3, 2);
  int dived = 0, surfaced = 0;
  events.DivedInEvent.Add([&](Character*) { ++dived; });
  events.DivedOutEvent.Add([&](Character*) { ++surfaced; });
  frog->OnPreMove();
  // The dive takes time. OnPreMove just starts it, and whoever moves the frog has to wait until
  // IsPreMoveOver before walking.
  EXPECT_FALSE(frog->IsPreMoveOver());
  driver.RunFor(0.5);
  EXPECT_TRUE(frog->IsPreMoveOver());
  EXPECT_TRUE(frog->IsUnderwater());
  EXPECT_EQ(frog->GetIdleAnimId(), AnimationState::IdleUnderwater);
  EXPECT_FALSE(frog->Visual()->Collider()->enabled()) << "the weapon shape cannot touch it";
  EXPECT_EQ(dived, 1);
  // Away from the first layer a walk's end leaves it under water.
  frog->OnPostMove();
  driver.RunFor(0.1);
  EXPECT_TRUE(frog->IsPostMoveOver());
  EXPECT_TRUE(frog->IsUnderwater());
  // The same call that dived now surfaces, because the frog is under water; each walk's start
  // switches between the two.
  frog->OnPreMove();
  driver.RunFor(0.6);
  EXPECT_FALSE(frog->IsUnderwater());
  EXPECT_TRUE(frog->Visual()->Collider()->enabled());
  EXPECT_EQ(surfaced, 1);
  // The pivot's height scale has to be back at 1 after surfacing, or the frog would stay squashed.
  EXPECT_NEAR(frog->Visual()->MovingPivot->localScale().y, 1.0f, 1e-4);

  // On the first layer the end of a walk brings it up.
  frog->OnPreMove();
  driver.RunFor(0.5);
  ASSERT_TRUE(frog->IsUnderwater());
  // Only the cell is changed, with no walk, because the end of a move looks at the layer the frog
  // stands on: 3 left it under water, 0 brings it up.
  frog->SetCurrentCell(grid.GetCell(0, 2));
  frog->OnPostMove();
  driver.RunFor(0.6);
  EXPECT_FALSE(frog->IsUnderwater());
  EXPECT_EQ(surfaced, 2);

  // A monster with another id has no dive to wait for, so its pre-move is over within two frames.
  Monster* other = Spawn(MushroomRow());
  other->OnPreMove();
  driver.Step(2);
  EXPECT_TRUE(other->IsPreMoveOver());
  EXPECT_FALSE(other->IsUnderwater());
}

}  // namespace
