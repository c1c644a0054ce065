/*
 * Exercises the hero side of a player's progress: cards, levels, heals, equipped weapons, and what
 * of them survives a restart. Each test starts a player from the fixture, changes it through
 * PlayerHeroManager or directly through the stored HeroProfile, then reads the result from a new
 * HeroData view, from the saved JSON or from the recorded notifications. Starting a player already
 * heals its heroes and uses up a free heal, so the expected counters include that step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/tables/HeroConfigs.h"
#include "progression/HeroData.h"
#include "progression/HeroProfiles.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

std::vector<std::string> Ids(const std::vector<WeaponData*>& weapons) {
  std::vector<std::string> ids;
  for (const WeaponData* w : weapons) ids.push_back(w->Id());
  return ids;
}

// A started player and its hero record, with the hero notifications written down.
class HeroesTest : public ProgressionFixture {
 protected:
  // The listeners are attached after the player has started, so the heal done during start-up
  // never appears in heard. Each entry holds the event's word and its arguments, which lets a test
  // compare order and content in one go.
  void SetUp() override {
    player = &StartPlayer();
    heroes = &player->HeroManager();
    HeroEvents& events = heroes->Events();
    events.HeroLevelUpEvent.Add([this](HeroData* h) { heard.push_back("level " + h->Id()); });
    events.HeroCardCollectedEvent.Add([this](HeroData* h) { heard.push_back("card " + h->Id()); });
    events.HeroSelectedEvent.Add([this](HeroData* h) { heard.push_back("selected " + h->Id()); });
    events.HeroHealedEvent.Add([this](HeroData* h, int amount, bool skipFX) {
      heard.push_back("healed " + h->Id() + " " + std::to_string(amount) + (skipFX ? " skip" : ""));
    });
    events.NewHeroSeenEvent.Add([this] { heard.push_back("seen"); });
  }
  // The HeroData view is a temporary that is gone when this returns. The reference stays usable
  // only because Profile belongs to the stored record and not to the view. Writing through it
  // therefore changes the player's real state and raises no event.
  HeroProfile& Hero() { return heroes->GetCurrentHeroData()->Profile; }

  Player* player = nullptr;
  PlayerHeroManager* heroes = nullptr;
  std::vector<std::string> heard;
};

}  // namespace

TEST_F(HeroesTest, ANewAccountHasItsHeroTheSwordAndFourFreeHeals) {
  const std::unique_ptr<HeroData> hero = heroes->GetCurrentHeroData();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(heroes->GetCurrentHeroId(), "hero00");
  EXPECT_EQ(hero->Level(), 1);
  EXPECT_EQ(hero->Profile.CardCollectedCount, 1);
  EXPECT_FALSE(hero->Profile.IsNew);
  EXPECT_TRUE(hero->Unlocked());
  EXPECT_EQ(hero->Profile.HP, 60);
  // At 60 of 60 HP there is nothing to heal.
  EXPECT_FALSE(hero->CanHeal());
  EXPECT_EQ(heroes->EquippedWeaponIds(), std::vector<std::string>{"weapon01"});
  EXPECT_EQ(Ids(hero->Weapons), std::vector<std::string>{"weapon01"});
  // Five at first; the heal of all heroes at the end of the constructor used one.
  EXPECT_TRUE(heroes->IsNextHealFree());
  const std::string saved = player->ToJson();
  EXPECT_NE(saved.find(R"("free":4)"), std::string::npos) << saved;

  // The main menu's load heals them all again.
  player->InstantHealAllHeroes();
  EXPECT_NE(player->ToJson().find(R"("free":3)"), std::string::npos) << player->ToJson();
}

TEST_F(HeroesTest, ARestartKeepsTheCounterAndTheEquippedWeapons) {
  // The sword is deliberately put second, so a restart that rebuilt the default list or sorted it
  // would be noticed.
  heroes->SetEquippedWeapons({"weapon02", "weapon01"});
  player->Save();
  Player& again = Restart();
  EXPECT_EQ(again.HeroManager().EquippedWeaponIds(),
            (std::vector<std::string>{"weapon02", "weapon01"}));
  EXPECT_NE(again.ToJson().find(R"("free":3)"), std::string::npos) << "4, less the start's heal";
}

TEST_F(HeroesTest, CardsLevelsAndPrices) {
  HeroProfile& record = Hero();
  // One card is held of the two needed for level 2, hence 1/2 and 0.5.
  EXPECT_EQ(heroes->GetCurrentHeroData()->NextLevelProgressString(), "1/2");
  EXPECT_FLOAT_EQ(heroes->GetCurrentHeroData()->NextLevelObjective01(), 0.5f);

  // With one card short the call only logs: the level stays, and the list of events checked below
  // has no entry for it.
  heroes->LevelUp("hero00");
  EXPECT_TRUE(log->Contains("LevelUp failed! UI shouldn't have let the player level up this"));
  EXPECT_EQ(record.Level, 1);

  heroes->AddCards("hero00", 1);
  EXPECT_TRUE(heroes->GetCurrentHeroData()->CardObjectiveReached());
  // Lowered so that the 70 below can only come from the level-up healing to the new maximum.
  record.HP = 5;
  heroes->LevelUp("hero00");
  const std::unique_ptr<HeroData> hero = heroes->GetCurrentHeroData();
  EXPECT_EQ(hero->Level(), 2);
  EXPECT_EQ(hero->NextLevelProgressString(), "0/3") << "the 2 cards went into level 2";
  // 60 x 1.1 + 2 = 68, to the nearest ten.
  EXPECT_EQ(record.HP, 70);
  EXPECT_EQ(hero->GetMaxHP(), 70);
  // The heal that comes with a level-up raises no healed event of its own.
  EXPECT_EQ(heard, (std::vector<std::string>{"card hero00", "level hero00"}));

  // Level 2, for example: 2 x 100 + 100 x 2 x 1 = 400.
  const int prices[] = {100, 400, 900};  // L x 100 + 100 L (L - 1)
  for (int level = 1; level <= 3; ++level) {
    record.Level = level;
    EXPECT_EQ(heroes->GetLevelUpPriceAmount("hero00"), prices[level - 1]) << "level " << level;
  }
  record.Level = 3;
  // Collected cards are a running total that a level-up does not reduce. Level 3 has taken 2 + 3 =
  // 5 of them, so a total of 3 would give -2, which is shown as 0.
  record.CardCollectedCount = 3;
  EXPECT_EQ(heroes->GetCurrentHeroData()->NextLevelProgressString(), "0/4") << "never negative";

  // Unknown heroes change nothing.
  heard.clear();
  heroes->AddCards("hero99", 5);
  heroes->LevelUp("hero99");
  EXPECT_TRUE(heard.empty());
}

TEST_F(HeroesTest, BadgesLeaveOutHeroesAtTheTopLevel) {
  HeroProfile& record = Hero();
  PlayerLootManager& loot = player->LootManager();
  record.CardCollectedCount = 2;
  // This check looks at the cards alone, while the hero count below also needs the price, 100
  // coins at level 1, to be in the loot.
  EXPECT_TRUE(heroes->CanUpgradeOneCard());
  EXPECT_EQ(heroes->GetUpgradableHeroCount(loot), 0) << "100 coins are missing";
  loot.Add("lootCoin", 100, CurrencyReason::quest);
  EXPECT_EQ(heroes->GetUpgradableHeroCount(loot), 1);

  // Cards and coins are raised far up so that the top level is the reason for the refusal.
  record.Level = 20;
  record.CardCollectedCount = 1000;
  loot.Add("lootCoin", 900000, CurrencyReason::quest);
  EXPECT_TRUE(heroes->GetCurrentHeroData()->HasReachMaxLevel());
  EXPECT_FALSE(heroes->CanUpgradeOneCard());
  EXPECT_EQ(heroes->GetUpgradableHeroCount(loot), 0);

  EXPECT_FALSE(heroes->HasNewCards());
  record.IsNew = true;
  EXPECT_TRUE(heroes->HasNewCards());
  heroes->SetHasSeen("hero00");
  // An id without a record still raises the seen event, which is why two entries are expected
  // below.
  heroes->SetHasSeen("hero99");
  EXPECT_FALSE(record.IsNew);
  EXPECT_EQ(heard, (std::vector<std::string>{"seen", "seen"}));
}

TEST_F(HeroesTest, HealsReportWhatWasAddedAndTheInstantHealIsSilent) {
  HeroProfile& record = Hero();
  record.HP = 50;
  // Only 10 of the 30 fit under the maximum of 60, and the event carries those 10.
  heroes->Heal(30);
  EXPECT_EQ(record.HP, 60);
  std::unique_ptr<HeroData> hero = heroes->GetCurrentHeroData();
  record.HP = 20;
  // Here all 15 fit, 20 + 15 = 35, and the last argument is passed on to the listeners as skipFX.
  heroes->Heal(*hero, 15, true);
  EXPECT_EQ(record.HP, 35);
  EXPECT_EQ(heard, (std::vector<std::string>{"healed hero00 10", "healed hero00 15 skip"}));

  heard.clear();
  heroes->InstantHeal("hero00");
  EXPECT_EQ(record.HP, 60);
  EXPECT_TRUE(heard.empty());
  // The instant heal took one of the four free heals left after the start.
  EXPECT_NE(player->ToJson().find(R"("free":3)"), std::string::npos);
  // Once none is left the heal still heals, and the counter stays at 0.
  for (int i = 0; i < 5; ++i) heroes->InstantHeal("hero00");
  // Three of the five calls used up the remaining free heals, and the other two found the counter
  // at 0.
  EXPECT_FALSE(heroes->IsNextHealFree());
  record.HP = 1;
  heroes->InstantHeal("hero00");
  EXPECT_EQ(record.HP, 60);
}

TEST_F(HeroesTest, UnlockedWeaponsFillTheEquippedListUpToThree) {
  PlayerWeaponManager& weapons = player->WeaponManager();
  // The first card unlocks a weapon, and unlocking appends it to the equipped ids while there is
  // room.
  weapons.AddCards("weapon02", 1);
  EXPECT_EQ(heroes->EquippedWeaponIds(), (std::vector<std::string>{"weapon01", "weapon02"}));
  weapons.AddCards("weapon03", 2);
  weapons.AddCards("weapon02", 1);  // already unlocked: not equipped again
  weapons.AddCards("weapon04", 1);  // the fourth
  EXPECT_EQ(heroes->EquippedWeaponIds(),
            (std::vector<std::string>{"weapon01", "weapon02", "weapon03"}));

  std::vector<std::string> updated;
  heroes->Events().WeaponsUpdatedEvent.Add(
      [&](const std::vector<WeaponData*>& list) { updated = Ids(list); });
  // An earlier view keeps the list of its moment.
  const std::unique_ptr<HeroData> before = heroes->GetCurrentHeroData();
  // The id list is stored as given, even for an id that no weapon has. The WeaponData lists, in
  // the event and in new views, leave such an id out, so the two can differ in length.
  heroes->SetEquippedWeapons({"weapon04", "weaponXX"});
  EXPECT_EQ(heroes->EquippedWeaponIds(), (std::vector<std::string>{"weapon04", "weaponXX"}));
  EXPECT_EQ(updated, std::vector<std::string>{"weapon04"});
  EXPECT_EQ(Ids(before->Weapons), (std::vector<std::string>{"weapon01", "weapon02", "weapon03"}));
  EXPECT_EQ(Ids(heroes->GetCurrentHeroData()->Weapons), std::vector<std::string>{"weapon04"});
}

TEST_F(HeroesTest, SelectingTheCurrentHeroAgainRaisesNothing) {
  heroes->SetCurrentHero("hero00");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(heroes->GetRandomCardId("w02"), "hero00");
}

TEST_F(HeroesTest, AStoredProfileWithoutEquippedWeaponsGetsTheSwordAndFiveHealsAgain) {
  // The stored profile has no equipped list and no free heals left.
  Store(
      R"({"Heroes":{"Heroes":[{"Id":"hero00","lvl":2,"HP":3,"cC":4}],"curr":"hero00","free":0}})");
  Player& again = Restart();
  PlayerHeroManager& manager = again.HeroManager();
  EXPECT_EQ(manager.EquippedWeaponIds(), std::vector<std::string>{"weapon01"});
  const std::unique_ptr<HeroData> hero = manager.GetCurrentHeroData();
  EXPECT_EQ(hero->Profile.HP, 70) << "healed to the level-2 maximum";
  // The stored 0 was replaced by five, and the heal at the start took one.
  EXPECT_NE(again.ToJson().find(R"("free":4)"), std::string::npos) << again.ToJson();
}

TEST_F(HeroesTest, AHeroMetForTheFirstTimeGetsANewLockedRecord) {
  // A stored profile whose only hero the table lacks: the default hero has no record yet.
  Store(R"({"Heroes":{"Heroes":[{"Id":"hero99","lvl":1,"HP":5}],"eq":["weapon01"]}})");
  Player& again = Restart();
  PlayerHeroManager& manager = again.HeroManager();
  // The stored profile names no current hero, so the default one is chosen.
  EXPECT_EQ(manager.GetCurrentHeroId(), "hero00");
  // A record whose hero is not in the table yields no view, so callers have to expect null.
  EXPECT_EQ(manager.GetHeroData("hero99"), nullptr);
  const std::unique_ptr<HeroData> hero = manager.GetCurrentHeroData();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->Level(), 1);
  EXPECT_EQ(hero->Profile.HP, 60);
  EXPECT_EQ(hero->Profile.CardCollectedCount, 0);
  EXPECT_TRUE(hero->Profile.IsNew);
  // Without a single card the hero counts as locked, although it is the current one and has full
  // HP.
  EXPECT_FALSE(hero->Unlocked());
  EXPECT_FALSE(manager.HasNewCards()) << "a locked hero is not new to the badge";
  const nlohmann::json saved = nlohmann::json::parse(again.ToJson());
  // The unknown hero's record is kept in the save, and the new one is appended after it.
  EXPECT_EQ(saved["Heroes"]["Heroes"].size(), 2u);
  EXPECT_EQ(saved["Heroes"]["Heroes"][1]["Id"], "hero00");
}
