/*
 * Checks how a weapon computes its numbers and how a player's collection of weapons changes. A
 * weapon view joins a config row with a progress record and reads both at the time of the call, so
 * tests edit the record and ask again. The manager holds one view per weapon over a shared store
 * of records. Its events are written down as text in the order they arrive, and damage rolls and
 * card draws are made repeatable by scripting the engine's random source just before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/CSVFile.h"
#include "foundation/tables/WeaponConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponProfiles.h"
#include "progression/WorldProfiles.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// Raw draws that the engine's Range(min, max) maps to the first, the middle and the last value
// of a three-value range: (draw x 3) >> 32 is 0, 1 and 2.
constexpr uint32_t kFirstOfThree = 0;
// 2^31 x 3 is 1.5 x 2^32, and the shift drops the half, leaving 1. On a two-value range the same
// draw gives 2^32 >> 32 = 1, the last value.
constexpr uint32_t kMiddleOfThree = 0x80000000u;
constexpr uint32_t kLastOfThree = 0xFFFFFFFFu;

// Replaces the engine-wide random source; the draws are handed out in the given order, so call
// this right before the rolls they are meant for.
void Script(std::vector<uint32_t> draws) {
  engine::Random::SetSource(std::make_unique<engine::ScriptedSource>(std::move(draws)));
}

const WeaponConfig& Row(const char* id) { return *WeaponConfigs::Instance().GetConfig(id); }

// A weapon manager over records of its own, as Player::Init builds it.
class WeaponManagerTest : public ProgressionFixture {
 protected:
  // The handlers are added after the constructor has run, so what construction does to the records
  // leaves no entry in heard. Seed records first: the constructor repairs the stored ones and adds
  // the missing ones.
  PlayerWeaponManager& Make() {
    manager = std::make_unique<PlayerWeaponManager>(records, WeaponConfigs::Instance(), worlds,
                                                    WorldConfigs::Instance());
    manager->Events().WeaponUnlockedEvent.Add(
        [this](const std::string& id) { heard.push_back("unlocked " + id); });
    manager->Events().WeaponCardCollectedEvent.Add(
        [this](const std::string& id) { heard.push_back("card " + id); });
    manager->Events().LevelUpEvent.Add(
        [this](const std::string& id) { heard.push_back("level " + id); });
    manager->Events().RepairedEvent.Add([this](const std::string& id, int amount, bool skipFX) {
      heard.push_back("repaired " + id + " " + std::to_string(amount) + (skipFX ? " skip" : ""));
    });
    return *manager;
  }
  WorldProfile& World(const char* id, int endChests) {
    WorldProfile& world = worlds.Worlds.emplace_back();
    world.Id = id;
    world.EndGameChestSpawned = endChests;
    return world;
  }

  // Declared before the manager and so destroyed after it: the manager's views refer to these
  // records by address.
  WeaponProfiles records;
  WorldProfiles worlds;
  std::unique_ptr<PlayerWeaponManager> manager;
  std::vector<std::string> heard;
};

using WeaponDataTest = ProgressionFixture;

}  // namespace

TEST_F(WeaponDataTest, DamageAtALevelAndHalvedWhenBroken) {
  WeaponProfile record{"weapon01", 1, 18, 1, false};
  const WeaponData sword(Row("weapon01"), record);
  EXPECT_EQ(sword.GetMinDamage(false), 12);
  EXPECT_EQ(sword.GetMinDamage(3, false), 18);  // 12 + 3 x 2
  // The view refers to the record and does not copy it, so this changes its answers without
  // rebuilding it.
  record.Level = 3;
  EXPECT_EQ(sword.GetMinDamage(false), 18);
  EXPECT_EQ(sword.GetNextLevelDamageBonus(), 3);
  record.HP = 0;
  EXPECT_TRUE(sword.Broken());
  EXPECT_EQ(sword.GetMinDamage(false), 9);
  EXPECT_EQ(sword.GetMinDamage(true), 18) << "ignoring the break";

  // 11 x 0.5 = 5.5 goes to the even 6.
  WeaponProfile hammerRecord{"weapon02", 1, 0, 1, false};
  const WeaponData hammer(Row("weapon02"), hammerRecord);
  EXPECT_EQ(hammer.GetMinDamage(false), 6);
}

// The break halves the rolled value, not the ends of the range. Halving 12 to 14 first would give
// 6 to 7, and the middle draw would then land on 7, where the test expects 6. The 6.5 is also what
// tells rounding to even from rounding up, since 5.5 goes to 6 either way.
TEST_F(WeaponDataTest, ADamageRollTakesBothEndsOfTheLevelsRange) {
  WeaponProfile record{"weapon01", 2, 21, 3, false};
  const WeaponData sword(Row("weapon01"), record);
  // Level 2: 15 to 17.
  Script({kFirstOfThree, kMiddleOfThree, kLastOfThree});
  EXPECT_EQ(sword.GetDamage(), 15);
  EXPECT_EQ(sword.GetDamage(), 16);
  EXPECT_EQ(sword.GetDamage(), 17);

  // Broken at level 1: a roll of 13 is 6.5, which goes to the even 6; 12 gives 6, 14 gives 7.
  record.Level = 1;
  record.HP = 0;
  Script({kMiddleOfThree, kFirstOfThree, kLastOfThree});
  EXPECT_EQ(sword.GetDamage(), 6);
  EXPECT_EQ(sword.GetDamage(), 6);
  EXPECT_EQ(sword.GetDamage(), 7);
}

// The count toward the next level is the record's total less the cards already used, floored at 0:
// level 3 with 7 cards gives 7 - 5 = 2 of 4, and level 2 with 1 card reads 0, not -1. At level 3
// with 12 cards the fraction stops at 1 while the text still shows 7/4.
TEST_F(WeaponDataTest, CardsTowardTheNextLevel) {
  struct Case {
    int level, cards;
    bool unlocked;
    int toward, needed;
    float objective;
    const char* progress;
  };
  // Level L has used (L - 1)(L + 2) / 2 cards: 2 for level 2, 5 for level 3.
  const Case cases[] = {
      {1, 0, false, 0, 2, 0.0f, "0/2"}, {1, 1, true, 1, 2, 0.5f, "1/2"},
      {2, 2, true, 0, 3, 0.0f, "0/3"},  {2, 1, true, 0, 3, 0.0f, "0/3"},
      {3, 7, true, 2, 4, 0.5f, "2/4"},  {3, 12, true, 7, 4, 1.0f, "7/4"},
  };
  for (const Case& c : cases) {
    WeaponProfile record{"weapon01", c.level, 18, c.cards, false};
    const WeaponData weapon(Row("weapon01"), record);
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.cards) + " cards");
    EXPECT_EQ(weapon.Unlocked(), c.unlocked);
    EXPECT_EQ(weapon.CardCollectedCount(), c.toward);
    EXPECT_EQ(weapon.CardAmountNeededBase(), c.needed);
    EXPECT_FLOAT_EQ(weapon.NextLevelObjective01(), c.objective);
    EXPECT_EQ(weapon.CardObjectiveReached(), c.toward >= c.needed);
    EXPECT_EQ(weapon.NextLevelProgressString(), c.progress);
  }
}

TEST_F(WeaponDataTest, PricesDurabilityAndTheTopLevel) {
  WeaponProfile record{"weapon02", 2, 1, 2, false};
  const WeaponData hammer(Row("weapon02"), record);
  EXPECT_EQ(hammer.HPMax(), 13);
  EXPECT_EQ(hammer.GetRepairPriceAmount(), 3) << "12 missing / 5 = 2.4, rounded up";
  EXPECT_TRUE(hammer.CanHeal());
  record.HP = 13;
  EXPECT_EQ(hammer.GetRepairPriceAmount(), 0);
  EXPECT_FALSE(hammer.CanHeal());
  EXPECT_EQ(hammer.GetNextLevelHPBonus(), 3);
  record.HP = 4;
  EXPECT_FLOAT_EQ(hammer.HP01(), 4.0f / 13.0f);

  const int prices[] = {20, 240, 660};  // L x 20 + 100 L (L - 1)
  for (int level = 1; level <= 3; ++level) {
    record.Level = level;
    EXPECT_EQ(hammer.GetLevelUpPriceAmount(), prices[level - 1]) << "level " << level;
  }
  record.Level = 19;
  EXPECT_FALSE(hammer.HasReachMaxLevel());
  record.Level = 20;
  EXPECT_TRUE(hammer.HasReachMaxLevel());
  // 400 + 38000 = 38400: the price does not stop at the top level, so callers have to ask
  // HasReachMaxLevel separately.
  EXPECT_EQ(hammer.GetLevelUpPriceAmount(), 20 * 20 + 100 * 20 * 19) << "the formula goes on";
}

// A hit lowers the hit points to no less than 0. The broken event belongs to the hit that reaches
// 0; a further hit on a broken weapon raises neither event.
TEST_F(WeaponDataTest, TakingDamageBreaksOnceAndThenDoesNothing) {
  WeaponProfile record{"weapon01", 1, 5, 1, false};
  WeaponData sword(Row("weapon01"), record);
  int damaged = 0;
  std::vector<std::string> broken;
  sword.DamageTakenEvent.Add([&] { ++damaged; });
  sword.BrokenEvent.Add([&](const std::string& id) { broken.push_back(id); });

  sword.TakeDamage(2);
  EXPECT_EQ(record.HP, 3);
  EXPECT_EQ(damaged, 1);
  EXPECT_TRUE(broken.empty());

  sword.TakeDamage(100);
  EXPECT_EQ(record.HP, 0);
  EXPECT_EQ(damaged, 2);
  EXPECT_EQ(broken, std::vector<std::string>{"weapon01"});

  sword.TakeDamage(100);
  EXPECT_EQ(record.HP, 0);
  EXPECT_EQ(damaged, 2);
  EXPECT_EQ(broken.size(), 1u);
}

// Without a record passed in, the view makes its own: level 1, full hit points and no cards, hence
// locked.
TEST_F(WeaponDataTest, AViewOverItsOwnRecordStartsWhole) {
  WeaponData bow(Row("weapon03"));
  EXPECT_EQ(bow.Level(), 1);
  EXPECT_EQ(bow.HP(), 16);
  EXPECT_FALSE(bow.Unlocked());
  EXPECT_TRUE(bow.IsRangedAttack());
  EXPECT_EQ(bow.GetSpriteName(), "weapon03");
  bow.SetHP(4);
  EXPECT_EQ(bow.Profile.HP, 4);
}

TEST_F(WeaponManagerTest, ANewProfileHasEveryWeaponInTableOrderAndOnlyTheSwordUnlocked) {
  PlayerWeaponManager& weapons = Make();
  const char* ids[] = {"weapon01", "weapon02", "weapon03", "weapon04", "weapon05",
                       "weapon06", "weapon07", "weapon08", "weapon09"};
  const int durability[] = {18, 10, 16, 14, 16, 20, 8, 16, 15};
  ASSERT_EQ(records.Weapons.size(), 9u);
  size_t i = 0;
  for (const WeaponProfile& record : records.Weapons) {
    SCOPED_TRACE(record.Id);
    EXPECT_EQ(record.Id, ids[i]);
    EXPECT_EQ(record.Level, 1);
    EXPECT_EQ(record.HP, durability[i]);
    // A single card is what makes a weapon unlocked, so the sword starts with 1 and the others
    // with 0.
    EXPECT_EQ(record.CardCollectedCount, i == 0 ? 1 : 0);
    EXPECT_EQ(record.IsNew, i != 0);
    ++i;
  }
  EXPECT_EQ(weapons.GetUnlockedWeaponIds(), std::vector<std::string>{"weapon01"});
  // One shared view per weapon.
  EXPECT_EQ(weapons.GetWeapon("weapon02"), weapons.GetWeapon("weapon02"));
  // Compares addresses: the view works on the stored record itself, so a change through either is
  // seen by both, and a record must stay where it is while its view lives.
  EXPECT_EQ(&weapons.GetWeapon("weapon02")->Profile, &*std::next(records.Weapons.begin()));
}

TEST_F(WeaponManagerTest, AStoredProfileKeepsItsRecordsAndGetsTheMissingOnes) {
  records.Weapons.push_back({"weapon05", 3, 2, 6, false});
  PlayerWeaponManager& weapons = Make();
  ASSERT_EQ(records.Weapons.size(), 9u);
  // The stored record stays in front; the eight missing ones are appended behind it in table
  // order, which is why weapon09 ends the list.
  const WeaponProfile& axe = records.Weapons.front();
  EXPECT_EQ(axe.Id, "weapon05");
  EXPECT_EQ(axe.HP, 22) << "repaired to the level-3 maximum, 16 + 3 x 2";
  EXPECT_EQ(axe.CardCollectedCount, 6);
  // No forced unlock for a profile that has weapons.
  EXPECT_FALSE(weapons.GetWeapon("weapon01")->Unlocked());
  EXPECT_EQ(records.Weapons.back().Id, "weapon09");
}

TEST_F(WeaponManagerTest, CardsUnlockThenCountAndLevelUpNeedsThem) {
  PlayerWeaponManager& weapons = Make();
  // Two cards in one call on a locked weapon raise the unlock and then one card event, not one per
  // card; the later call raises the card event alone.
  weapons.AddCards("weapon02", 2);
  weapons.AddCards("weapon02", 1);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"unlocked weapon02", "card weapon02", "card weapon02"}));
  EXPECT_EQ(weapons.GetWeapon("weapon02")->Profile.CardCollectedCount, 3);
  heard.clear();

  // The sword holds 1 of the 2 cards level 2 needs.
  WeaponData& sword = *weapons.GetWeapon("weapon01");
  // Lowered first so that the refused level-up can be seen to leave the hit points alone, and the
  // accepted one to bring them to 18 + 3 = 21.
  sword.SetHP(3);
  weapons.LevelUp("weapon01");
  EXPECT_TRUE(log->Contains("LevelUp failed! UI shouldn't have let the player level up this"));
  EXPECT_EQ(sword.Level(), 1);
  EXPECT_EQ(sword.HP(), 3);
  EXPECT_TRUE(heard.empty());

  weapons.AddCards("weapon01", 1);
  weapons.LevelUp("weapon01");
  EXPECT_EQ(sword.Level(), 2);
  EXPECT_EQ(sword.HP(), 21) << "a level-up repairs in full";
  EXPECT_EQ(sword.NextLevelProgressString(), "0/3");
  EXPECT_EQ(heard, (std::vector<std::string>{"card weapon01", "level weapon01"}));

  // Neither the unknown id nor the unlocked sword changes.
  heard.clear();
  weapons.AddCards("weaponXX", 3);
  weapons.ForceUnlockWeapon("weapon01");
  EXPECT_TRUE(log->Contains("Weapon was already unlocked... weapon01"));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(records.Weapons.size(), 9u);
}

TEST_F(WeaponManagerTest, RepairsReachTheMaximumAndReportWhatWasAsked) {
  PlayerWeaponManager& weapons = Make();
  WeaponData& lance = *weapons.GetWeapon("weapon06");
  lance.SetHP(0);
  // The weapon stops at its 20 points, but the event carries the 50 that was asked. The full
  // repair below asks for just what is missing, 20 - 12 = 8.
  weapons.Heal("weapon06", 50, true);
  EXPECT_EQ(lance.HP(), 20);
  lance.SetHP(12);
  weapons.FullInstantRepair("weapon06");
  EXPECT_EQ(lance.HP(), 20);
  EXPECT_EQ(heard, (std::vector<std::string>{"repaired weapon06 50 skip", "repaired weapon06 8"}));

  heard.clear();
  lance.SetHP(1);
  weapons.GetWeapon("weapon01")->SetHP(0);
  weapons.FullInstantRepairAllWeapons();
  EXPECT_EQ(lance.HP(), 20);
  EXPECT_EQ(weapons.GetWeapon("weapon01")->HP(), 18);
  EXPECT_TRUE(heard.empty()) << "the repair of all is silent";
}

TEST_F(WeaponManagerTest, IdsTheTableLacksGetNoRecordAndAreLeftOut) {
  PlayerWeaponManager& weapons = Make();
  // The result follows the order of the request, not of the table, and an unknown id is dropped,
  // so positions in the result need not match those in the request.
  const std::vector<WeaponData*> views = weapons.GetWeapons({"weapon02", "weaponXX", "weapon01"});
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->Id(), "weapon02");
  EXPECT_EQ(views[1]->Id(), "weapon01");
  EXPECT_TRUE(log->Contains("Can't get weapon [weaponXX] because player doesn't own it!"));
  // An id without a record answers null and does not create one; the count below is still nine.
  EXPECT_EQ(weapons.GetWeapon("weapon04Bomb"), nullptr);
  EXPECT_TRUE(log->Contains("GetWeapon() can't find a weapon profile for weapon04Bomb"));
  EXPECT_EQ(records.Weapons.size(), 9u);
}

TEST_F(WeaponManagerTest, AWorldsEndChestsUnlockItsWeaponsInTableOrderFirst) {
  // Two end chests make the world's first two weapons due, weapon01 and weapon02. While one of
  // them is locked it is the answer, without a draw.
  World("w00", 2);
  PlayerWeaponManager& weapons = Make();
  // The sword, the world's first weapon, is unlocked: the hammer is the first locked one among
  // the first two, whatever range is asked.
  EXPECT_EQ(weapons.GetRandomCardId("w00", WeaponRangeType::Long), "weapon02");
  weapons.AddCards("weapon02", 1);
  // Both due weapons are unlocked: a draw from this world's weapons of the range, locked or not.
  Script({kFirstOfThree, kMiddleOfThree, kLastOfThree});
  // Invalid sets no range filter here, so the candidates are the world's three weapons, weapon03
  // among them though still locked.
  EXPECT_EQ(weapons.GetRandomCardId("w00", WeaponRangeType::Invalid), "weapon01");
  EXPECT_EQ(weapons.GetRandomCardId("w00", WeaponRangeType::Invalid), "weapon02");
  EXPECT_EQ(weapons.GetRandomCardId("w00", WeaponRangeType::Invalid), "weapon03");
  EXPECT_EQ(weapons.GetRandomCardId("w00", WeaponRangeType::Short), "weapon01");
}

TEST_F(WeaponManagerTest, WithoutEndChestsACardIsDrawnFromThisAndEarlierWorlds) {
  World("w01", 0);
  PlayerWeaponManager& weapons = Make();
  // The list for w01 takes in w00 too: weapon02 belongs to w00 and weapon05 to w01. An unknown
  // world does not fail but leaves the list open up to weapon07.
  EXPECT_EQ(weapons.GetWeaponIds("w01", WeaponRangeType::Medium),
            (std::vector<std::string>{"weapon02", "weapon05"}));
  EXPECT_EQ(weapons.GetWeaponIds("w02", WeaponRangeType::Long),
            (std::vector<std::string>{"weapon03", "weapon06", "weapon09"}));
  EXPECT_EQ(weapons.GetWeaponIds("nowhere", WeaponRangeType::Short),
            (std::vector<std::string>{"weapon01", "weapon04", "weapon07"}));
  // Two Medium weapons: (draw x 2) >> 32 is 0 below 2^31, 1 from it on.
  Script({0x7FFFFFFFu, 0x80000000u});
  EXPECT_EQ(weapons.GetRandomCardId("w01", WeaponRangeType::Medium), "weapon02");
  EXPECT_EQ(weapons.GetRandomCardId("w01", WeaponRangeType::Medium), "weapon05");
  // This list holds the world's own three weapons, without those of the earlier world that the
  // draw above takes in.
  EXPECT_EQ(weapons.GetWorldWeapons("w01").size(), 3u);
}

TEST_F(WeaponManagerTest, WithoutAWorldOnlyUnlockedWeaponsOrTheRangesDefault) {
  PlayerWeaponManager& weapons = Make();
  EXPECT_EQ(weapons.GetRandomCardId("", WeaponRangeType::Invalid), "weapon01");
  // No Medium weapon is unlocked yet, so the range's default comes back even though the player
  // does not own it.
  EXPECT_EQ(weapons.GetRandomCardId("", WeaponRangeType::Medium), "weapon02");
  EXPECT_EQ(weapons.GetRandomCardId("", WeaponRangeType::Long), "weapon03");
  weapons.AddCards("weapon06", 1);
  EXPECT_EQ(weapons.GetRandomCardId("", WeaponRangeType::Long), "weapon06");
}

TEST_F(WeaponManagerTest, AWorldWithNoWeaponOfTheRangeGivesTheRangesDefault) {
  // The bow made a short weapon: "w00" has nothing long any more.
  WeaponConfigs::Instance().LoadFromCSV(CSVFile("Id\tRangeType\nweapon03\tShort\n"));
  PlayerWeaponManager& weapons = Make();
  // Asserted first because a draw from w00 would have given weapon03 as well before the table
  // changed. With no candidates left, the answer below comes from the default, which goes by the
  // asked range and not by the row's new type.
  ASSERT_TRUE(weapons.GetWeaponIds("w00", WeaponRangeType::Long).empty());
  EXPECT_EQ(weapons.GetRandomCardId("w00", WeaponRangeType::Long), "weapon03");
}

TEST_F(WeaponManagerTest, BadgesAndTheNewFlag) {
  PlayerWeaponManager& weapons = Make();
  PlayerLootManager& loot = StartPlayer().LootManager();
  EXPECT_FALSE(weapons.CanUpgradeOneCard());
  EXPECT_FALSE(weapons.HasNewCards()) << "locked weapons do not count as new";
  // Two cards unlock the hammer and also fill level 1's need of 2, so it is new and upgradable at
  // once.
  weapons.AddCards("weapon02", 2);
  EXPECT_TRUE(weapons.HasNewCards());
  EXPECT_TRUE(weapons.CanUpgradeOneCard());
  // CanUpgradeOneCard goes by cards and level, while this count also asks whether the coins cover
  // the price, 20 at level 1.
  EXPECT_EQ(weapons.GetUpgradableWeaponCount(loot), 0) << "no coins for the 20";
  loot.Add("lootCoin", 20, CurrencyReason::quest);
  EXPECT_EQ(weapons.GetUpgradableWeaponCount(loot), 1);
  weapons.GetWeapon("weapon02")->Profile.Level = 20;
  EXPECT_FALSE(weapons.CanUpgradeOneCard());
  EXPECT_EQ(weapons.GetUpgradableWeaponCount(loot), 0);

  std::vector<std::string> seen;
  weapons.Events().NewWeaponSeenEvent.Add([&](const std::string& id) { seen.push_back(id); });
  // Clears the flag of the known weapon. The event goes out for the unknown id as well, so a
  // listener may receive an id that has no record.
  weapons.SetHasSeen("weapon02");
  weapons.SetHasSeen("weaponXX");
  EXPECT_FALSE(weapons.HasNewCards());
  EXPECT_EQ(seen, (std::vector<std::string>{"weapon02", "weaponXX"}));
}
