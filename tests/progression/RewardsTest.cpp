/*
 * Checks rewards from configuration row to player account: building them, folding and flattening
 * lists of them, their texts and odds, and what redeeming does. A test usually writes a row, has
 * the factory build the reward by the row's id, and compares a short text description of the
 * result. The redeeming tests skip the rows, pass rewards to the player's reward manager, and then
 * look at the recorded loot changes, weapon events, profiles or saved JSON. The random source is
 * shared by the whole engine, so a test that depends on draws installs a scripted or counting
 * source before it triggers them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/tables/RewardConfigs.h"
#include "progression/HeroData.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerRewardManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/RewardContext.h"
#include "progression/RewardFactory.h"
#include "progression/RewardFreeCoins.h"
#include "progression/RewardFreeHeroHeal.h"
#include "progression/RewardFreeWeaponRepair.h"
#include "progression/RewardHero.h"
#include "progression/RewardLife.h"
#include "progression/RewardList.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "progression/WeaponData.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using Rewards = std::vector<std::unique_ptr<Reward>>;

std::unique_ptr<Reward> Coins(int amount) {
  return std::make_unique<RewardLoot>(LootProfile::Create("lootCoin", amount), 1, false);
}
std::unique_ptr<Reward> Rubies(int amount) {
  return std::make_unique<RewardLoot>(LootProfile::Create("lootRuby", amount), 1, false);
}
std::unique_ptr<Reward> Weapon(const char* id, int cards) {
  return std::make_unique<RewardWeapon>(id, cards, 1);
}

// "15 lootCoin", "weapon01 x3", "hero00 x1", "heal", "repair weapon01", "list[...]".
std::string Describe(const Reward* reward) {
  // A null slot gets a text of its own, so a vector that holds one can still be compared as a
  // whole.
  if (!reward) return "null";
  if (auto* loot = dynamic_cast<const RewardLoot*>(reward))
    return std::to_string(loot->LootAmount()) + " " + loot->LootId();
  if (auto* weapon = dynamic_cast<const RewardWeapon*>(reward))
    return weapon->WeaponId + " x" + std::to_string(weapon->CardCount);
  if (auto* hero = dynamic_cast<const RewardHero*>(reward))
    return hero->HeroId + " x" + std::to_string(hero->CardCount);
  if (dynamic_cast<const RewardFreeHeroHeal*>(reward)) return "heal";
  if (auto* repair = dynamic_cast<const RewardFreeWeaponRepair*>(reward))
    return "repair " + repair->WeaponId;
  if (auto* coins = dynamic_cast<const RewardFreeCoins*>(reward))
    return "bundle " + std::to_string(coins->CoinsAmount);
  if (auto* list = dynamic_cast<const RewardList*>(reward)) {
    // Recurses into the members and ends each with a semicolon: an empty list reads "list[]", and
    // a list of one stack of three cards reads "list[weapon01 x3;]".
    std::string s = "list[";
    for (const auto& member : list->Rewards) s += Describe(member.get()) + ";";
    return s + "]";
  }
  // Kinds without a branch above, such as life, fall back to their own text.
  return reward->ToString();
}

std::vector<std::string> Describe(const Rewards& rewards) {
  std::vector<std::string> out;
  for (const auto& r : rewards) out.push_back(Describe(r.get()));
  return out;
}

// The defaults give a row with an amount of 0 and certain odds. Fields without a parameter, such
// as IsCard and ParamInt1, are set by the test on the returned row.
RewardConfig Row(const char* id, RewardType type, const char* typeId = "", int min = 0, int max = 0,
                 float percentage = 1, const char* subType = "") {
  RewardConfig row;
  row.Id = id;
  row.RewardType = type;
  row.RewardTypeId = typeId;
  row.RewardSubTypeId = subType;
  row.AmountMin = min;
  row.AmountMax = max;
  row.Percentage = percentage;
  return row;
}

// Counts the draws it hands out, all of them 0.
class CountingSource final : public engine::RandomSource {
 public:
  // The counter lives in the test and is held by reference, because the source itself is moved
  // into the random module and the test keeps no handle to it. The int must outlive the source's
  // last draw.
  explicit CountingSource(int& draws) : _draws(draws) {}
  uint32_t Next() override {
    ++_draws;
    return 0;
  }

 private:
  int& _draws;
};

// A started player with the factory the start-up builds.
class RewardsTest : public ProgressionFixture {
 protected:
  // The player comes first because the factory and the loot recording both need it. Starting a
  // player may already change loot, so tests that compare the recorded changes clear the vector
  // first.
  void SetUp() override {
    player = &StartPlayer();
    factory = &engine::Object::Create("Factory")->AddComponent<RewardFactory>()->Init(
        RewardConfigs::Instance());
    factory->SetPlayer(*player);
    Record(player->LootManager().Events(), loot);
  }
  // The row has to be in the shared table before the factory can find it by id. Tests reuse an id
  // with different contents, for example "bundle" with four types, and rely on the latest row
  // being the one that is built.
  std::unique_ptr<Reward> Create(const RewardConfig& row, const RewardContext* context = nullptr) {
    RewardConfigs::Instance().AddConfig(row);
    return factory->Create(row.Id, context);
  }

  Player* player = nullptr;
  RewardFactory* factory = nullptr;
  // Loot changes in the order they were reported, each with kind, new total, difference and
  // reason.
  std::vector<LootChange> loot;
};

}  // namespace

TEST_F(RewardsTest, CoinBundlesFollowTheMuseumWithTheirFloors) {
  const RewardType types[] = {RewardType::chestTimed, RewardType::chestPremium1,
                              RewardType::chestPremium2, RewardType::freeCoinsAds};
  // The amounts paid when the museum earns too little to exceed them. They are listed in the order
  // of the types above, so the two arrays must be changed together.
  const int withNone[] = {1000, 4000, 10000, 250};
  for (size_t i = 0; i < 4; ++i) {
    const std::unique_ptr<Reward> bundle = Create(Row("bundle", types[i]));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->RewardType(), types[i]);
    EXPECT_EQ(Describe(bundle.get()), "bundle " + std::to_string(withNone[i]));
    EXPECT_FALSE(bundle->IsCard());
    EXPECT_FLOAT_EQ(bundle->percentage01, 1);
  }
}

TEST_F(RewardsTest, AMuseumOfAHundredCoinsAMinuteMakesTheBundlesBigger) {
  // The dragon at level 2 pays 11 four times a minute (44), the fishman and the leech at level
  // 1 pay 7 (28 each): 100 a minute.
  Store(R"({"Museum":{"mu":[{"wId":"w00","m":[{"mId":"dragon","mCC":45}]},)"
        R"({"wId":"w02","m":[{"mId":"fishman","mCC":15},{"mId":"leech","mCC":15}]}]}})");
  // The stored museum takes effect with the restart, and the factory must be handed the restarted
  // player, or it would go on computing from the one given in SetUp. The member player is not
  // updated here, so this test does not use it.
  factory->SetPlayer(Restart());
  const RewardType types[] = {RewardType::chestTimed, RewardType::chestPremium1,
                              RewardType::chestPremium2, RewardType::freeCoinsAds};
  // At 100 coins a minute these are 15, 60, 300 and 3 minutes of income. Each lies above its
  // floor: 1500 over 1000, 6000 over 4000, 30000 over 10000 and 300 over 250.
  const int amounts[] = {1500, 6000, 30000, 300};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(Describe(Create(Row("bundle", types[i])).get()),
              "bundle " + std::to_string(amounts[i]));
}

TEST_F(RewardsTest, LootAmountsAreDrawnWithBothEndsIncluded) {
  // (draw x 3) >> 32: 0, 1 and 2 of the three values 4, 5, 6.
  engine::Random::SetSource(
      std::make_unique<engine::ScriptedSource>(std::vector<uint32_t>{0, 0x80000000u, 0xFFFFFFFFu}));
  std::vector<std::string> drawn;
  for (int i = 0; i < 3; ++i)
    drawn.push_back(Describe(Create(Row("r", RewardType::loot, "lootKey", 4, 6)).get()));
  EXPECT_EQ(drawn, (std::vector<std::string>{"4 lootKey", "5 lootKey", "6 lootKey"}));

  // With equal ends the amount is 5 on every pass. The row's odds and card flag must arrive
  // unchanged on the loot reward.
  RewardConfig fixed = Row("five", RewardType::loot, "lootCoin", 5, 5, 0.25f);
  fixed.IsCard = true;
  for (int i = 0; i < 3; ++i) {
    const std::unique_ptr<Reward> reward = Create(fixed);
    EXPECT_EQ(Describe(reward.get()), "5 lootCoin");
    EXPECT_FLOAT_EQ(reward->percentage01, 0.25f);
    EXPECT_TRUE(reward->IsCard());
  }
}

TEST_F(RewardsTest, CardRowsFixedAndRandom) {
  const std::unique_ptr<Reward> fixed =
      Create(Row("w", RewardType::weapon, "weapon05", 2, 2, 0.5f));
  EXPECT_EQ(Describe(fixed.get()), "weapon05 x2");
  // The row never sets IsCard here; a weapon reward counts as a card by its kind, whereas the loot
  // row in the test above sets the flag itself.
  EXPECT_TRUE(fixed->IsCard());
  EXPECT_FLOAT_EQ(fixed->percentage01, 0.5f);
  // A named weapon with an amount of 0 still yields a reward, with zero cards. The random row with
  // 0 further down yields an empty list instead. Neither gives null.
  EXPECT_EQ(Describe(Create(Row("w0", RewardType::weapon, "weapon05", 0, 0)).get()), "weapon05 x0");

  // Three random short cards of the first world: the sword each time, merged into one entry.
  const RewardContext forest{"w00", ""};
  // An empty type id asks for random cards, and the sub type narrows the choice. The result is a
  // list even when the cards merge into a single entry.
  const std::unique_ptr<Reward> random =
      Create(Row("q", RewardType::weapon, "", 3, 3, 0.5f, "short"), &forest);
  EXPECT_EQ(Describe(random.get()), "list[weapon01 x3;]");
  EXPECT_FALSE(random->IsCard());
  // The row's odds of 0.5 go to the member, while the list around it keeps 1 and is no card
  // itself.
  EXPECT_FLOAT_EQ(random->percentage01, 1);
  const auto& members = dynamic_cast<RewardList&>(*random).Rewards;
  EXPECT_TRUE(members.front()->IsCard());
  EXPECT_FLOAT_EQ(members.front()->percentage01, 0.5f);
  EXPECT_EQ(Describe(Create(Row("none", RewardType::weapon, "", 0, 0)).get()), "list[]");

  EXPECT_EQ(Describe(Create(Row("h", RewardType::hero, "hero00", 2, 2)).get()), "hero00 x2");
  EXPECT_EQ(Describe(Create(Row("hr", RewardType::hero, "", 2, 2)).get()), "list[hero00 x2;]");
}

TEST_F(RewardsTest, TheOtherKindsAndTheRefusedOnes) {
  // The healing comes from ParamInt1, so the amount range of 7 to 9 is set to show that it has no
  // influence.
  RewardConfig life = Row("life", RewardType::life, "", 7, 9, 0.3f);
  life.ParamInt1 = 25;
  const std::unique_ptr<Reward> heal = Create(life);
  EXPECT_EQ(dynamic_cast<RewardLife&>(*heal).HealingAmount, 25);
  EXPECT_FLOAT_EQ(heal->percentage01, 0.3f);
  EXPECT_EQ(Describe(Create(Row("fh", RewardType::freeHeroHeal)).get()), "heal");
  // The context's first field is the world, its second the weapon. A free repair takes its target
  // from the second.
  const RewardContext forWeapon{"", "weapon03"};
  EXPECT_EQ(Describe(Create(Row("fr", RewardType::freeWeaponRepair), &forWeapon).get()),
            "repair weapon03");
  // Without a context the repair is still built, with an empty weapon id. FreeHealAndRepair shows
  // that redeeming such a reward repairs nothing.
  EXPECT_EQ(Describe(Create(Row("fr", RewardType::freeWeaponRepair)).get()), "repair ");

  // A row whose type the factory does not build gives null and a log entry naming the type, unlike
  // an unknown id, which gives null silently.
  EXPECT_EQ(Create(Row("t", RewardType::table)), nullptr);
  EXPECT_TRUE(log->Contains("Reward type not handled: table"));
  EXPECT_EQ(Create(Row("u", RewardType::freeHeroUpgrade)), nullptr);
  EXPECT_TRUE(log->Contains("Reward type not handled: freeHeroUpgrade"));
  // The two refusals above left entries that would fail the check for an empty log.
  log->Clear();
  EXPECT_EQ(factory->Create("noSuchReward"), nullptr);
  EXPECT_EQ(factory->Create(""), nullptr);
  EXPECT_TRUE(log->entries().empty()) << "a missing row is silent";
}

TEST_F(RewardsTest, MergingFoldsEqualThingsIntoTheFirstOfThem) {
  Rewards list;
  list.push_back(Coins(10));
  list.push_back(Weapon("weapon01", 1));
  list.push_back(Coins(5));
  list.push_back(Weapon("weapon02", 1));
  list.push_back(Weapon("weapon01", 2));
  // Remembers the object's address, to show that the first coin reward itself grows from 10 to 15
  // and is not replaced by a new one.
  const Reward* firstCoins = list[0].get();
  // Merge works in place and returns the very vector it was given.
  EXPECT_EQ(&RewardFactory::Merge(list), &list);
  EXPECT_EQ(Describe(list),
            (std::vector<std::string>{"15 lootCoin", "weapon01 x3", "weapon02 x1"}));
  EXPECT_EQ(list[0].get(), firstCoins);

  // A list's members go to the end first, so the separate 2 rubies absorb them.
  Rewards nested;
  auto inner = std::make_unique<RewardList>();
  inner->Add(Rubies(5));
  inner->Add(Rubies(3));
  nested.push_back(std::move(inner));
  nested.push_back(Rubies(2));
  // Taken before the merge, while the rubies are still in the second slot. The list [5, 3]
  // followed by 2 becomes 2, 5, 3, and the first entry then takes up the others: 2 + 5 + 3 = 10.
  const Reward* two = nested[1].get();
  RewardFactory::Merge(nested);
  EXPECT_EQ(Describe(nested), std::vector<std::string>{"10 lootRuby"});
  EXPECT_EQ(nested[0].get(), two);

  // Repeated heals fold into one, and repairs fold per weapon, with no count kept. The null stays
  // in its place between them, and loot of different kinds stays apart, so eight entries become
  // six.
  Rewards others;
  others.push_back(std::make_unique<RewardFreeHeroHeal>());
  others.push_back(std::make_unique<RewardFreeWeaponRepair>("weapon01"));
  others.push_back(nullptr);
  others.push_back(std::make_unique<RewardFreeHeroHeal>());
  others.push_back(std::make_unique<RewardFreeWeaponRepair>("weapon02"));
  others.push_back(std::make_unique<RewardFreeWeaponRepair>("weapon01"));
  others.push_back(Rubies(1));
  others.push_back(Coins(4));
  RewardFactory::Merge(others);
  EXPECT_EQ(Describe(others),
            (std::vector<std::string>{"heal", "repair weapon01", "null", "repair weapon02",
                                      "1 lootRuby", "4 lootCoin"}));
}

TEST_F(RewardsTest, FlatteningReachesListsWithinLists) {
  // Flattening appends a list's members at the end and goes on until no list is left:
  // [[[weapon03], 1 coin], 2 coins] turns into 2 coins, [weapon03], 1 coin and then into 2 coins,
  // 1 coin, weapon03. Nothing is merged, so the two coin rewards stay separate.
  Rewards list;
  auto outer = std::make_unique<RewardList>();
  auto inner = std::make_unique<RewardList>();
  inner->Add(Weapon("weapon03", 1));
  outer->Add(std::move(inner));
  outer->Add(Coins(1));
  list.push_back(std::move(outer));
  list.push_back(Coins(2));
  RewardFactory::ExplodeRewards(list);
  EXPECT_EQ(Describe(list), (std::vector<std::string>{"2 lootCoin", "1 lootCoin", "weapon03 x1"}));
}

TEST_F(RewardsTest, TextsOfLootAndBundles) {
  EXPECT_EQ(RewardFreeCoins(RewardType::chestTimed, 1500).ToString(), "+1 500<sprite=3>");
  EXPECT_EQ(Coins(1500)->ToString(), "+1 500<sprite=3>");
  // At most two gaps are set, counted from the right, so the leading digits stay together as 1234.
  // An amount of 0 shows no digit, just the plus sign and the sprite.
  EXPECT_EQ(Rubies(1234567890)->ToString(), "+1234 567 890<sprite=2>");
  EXPECT_EQ(Coins(0)->ToString(), "+<sprite=3>");
  // Cards have no amount text; the type's name comes out.
  EXPECT_EQ(Weapon("weapon01", 1)->ToString(), "RewardWeapon");
}

TEST_F(RewardsTest, OddsOfZeroAndOneDrawNothing) {
  int draws = 0;
  engine::Random::SetSource(std::make_unique<CountingSource>(draws));
  // Odds of 0 succeed just as odds of 1 do, and neither uses up a random number, so such rewards
  // do not shift the sequence for later draws.
  EXPECT_TRUE(RewardLife(1, 0).CheckOdds());
  EXPECT_TRUE(RewardLife(1, 1).CheckOdds());
  EXPECT_EQ(draws, 0);

  // A quarter: the draw is the top 24 bits over 2^24, and must lie below 0.25.
  engine::Random::SetSource(std::make_unique<engine::ScriptedSource>(
      std::vector<uint32_t>{0x3FFFFFFFu, 0x40000000u, 0u, 0xFFFFFFFFu}));
  // Each call takes one scripted value. 0x3FFFFFFF gives 4194303 / 16777216, just under a quarter,
  // and 0x40000000 gives 4194304 / 16777216, exactly a quarter. The last two are the ends of the
  // range, 0 and almost 1.
  const RewardLife quarter(1, 0.25f);
  EXPECT_TRUE(quarter.CheckOdds());
  EXPECT_FALSE(quarter.CheckOdds()) << "exactly 0.25 is not below it";
  EXPECT_TRUE(quarter.CheckOdds());
  EXPECT_FALSE(quarter.CheckOdds());
}

TEST_F(RewardsTest, RedeemingLootAndCardsWithTheCallersReason) {
  PlayerRewardManager& rewards = player->RewardManager();
  RewardList list;
  list.Add(Coins(250));
  auto hero = std::make_unique<RewardHero>("hero00", 2, 1);
  // The list takes ownership in the next step. The plain pointer stays valid because the list
  // lives until the end of the test.
  RewardHero* heroCards = hero.get();
  list.Add(std::move(hero));
  list.Add(std::make_unique<RewardFreeCoins>(RewardType::chestTimed, 1000));
  loot.clear();
  rewards.Redeem(&list, CurrencyReason::quest);
  // The members are redeemed in order, each under the caller's reason. The bundle pays into the
  // same coins as the loot: 0 + 250 = 250, then 250 + 1000 = 1250.
  EXPECT_EQ(loot, (std::vector<LootChange>{{"lootCoin", 250, 250, CurrencyReason::quest},
                                           {"lootCoin", 1250, 1000, CurrencyReason::quest}}));
  // The starting hero is already owned, so the two cards unlock nothing and just raise the count
  // from 1 to 3.
  EXPECT_FALSE(heroCards->HasUnlockedSomething);
  EXPECT_EQ(player->HeroManager().GetCurrentHeroData()->Profile.CardCollectedCount, 3);

  std::vector<std::string> heard;
  WeaponEvents& events = player->WeaponManager().Events();
  events.WeaponUnlockedEvent.Add([&](const std::string& id) { heard.push_back("unlocked " + id); });
  events.WeaponCardCollectedEvent.Add(
      [&](const std::string& id) { heard.push_back("card " + id); });
  // The first card of a weapon the player lacks unlocks it, and the unlock is announced before the
  // card. The second card announces the card alone.
  RewardWeapon bow("weapon03", 1, 1);
  rewards.Redeem(&bow, CurrencyReason::shop);
  EXPECT_TRUE(bow.HasUnlockedSomething);
  RewardWeapon again("weapon03", 1, 1);
  rewards.Redeem(&again, CurrencyReason::shop);
  EXPECT_FALSE(again.HasUnlockedSomething);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"unlocked weapon03", "card weapon03", "card weapon03"}));

  // An id without a weapon behind it must not leave a profile in the player's data.
  RewardWeapon unknown("weaponXX", 1, 1);
  rewards.Redeem(&unknown, CurrencyReason::shop);
  EXPECT_FALSE(unknown.HasUnlockedSomething);
  EXPECT_EQ(player->WeaponManager().GetProfile("weaponXX"), nullptr);
}

TEST_F(RewardsTest, FreeHealAndRepair) {
  PlayerRewardManager& rewards = player->RewardManager();
  // A reference into the player's own data, so the damage set here is what the heal finds, and the
  // healed value can be read back through it.
  HeroProfile& hero = player->HeroManager().GetCurrentHeroData()->Profile;
  hero.HP = 7;
  RewardFreeHeroHeal heal;
  rewards.Redeem(&heal, CurrencyReason::unknown);
  EXPECT_EQ(hero.HP, 60);
  EXPECT_NE(player->ToJson().find(R"("free":3)"), std::string::npos) << "one free heal used";

  WeaponData& sword = *player->WeaponManager().GetWeapon("weapon01");
  sword.SetHP(2);
  std::vector<int> repaired;
  player->WeaponManager().Events().RepairedEvent.Add(
      [&](const std::string&, int amount, bool) { repaired.push_back(amount); });
  // Redeemed before the real repair so that a stray event would show up in the list. The one entry
  // expected is 18 - 2 = 16, from the sword.
  RewardFreeWeaponRepair nothing("");
  rewards.Redeem(&nothing, CurrencyReason::unknown);
  RewardFreeWeaponRepair repair("weapon01");
  rewards.Redeem(&repair, CurrencyReason::unknown);
  EXPECT_EQ(sword.HP(), 18);
  EXPECT_EQ(repaired, std::vector<int>{16});
}

TEST_F(RewardsTest, RedeemingWhatCannotBeRedeemedChangesNothing) {
  PlayerRewardManager& rewards = player->RewardManager();
  // The saved text serves as a fingerprint of the player: comparing it at the end covers
  // everything that is saved, not just the loot.
  const std::string before = player->ToJson();
  loot.clear();

  rewards.Redeem(nullptr, CurrencyReason::shop);
  EXPECT_TRUE(log->Contains("Redeem reward failed. The reward is NULL"));
  // Life can be built by the factory, but the player's reward manager has no handling for it and
  // logs that.
  RewardLife life(30, 1);
  rewards.Redeem(&life, CurrencyReason::shop);
  EXPECT_TRUE(log->Contains("Reward type not handled: life"));
  // A row naming a loot kind the loot table lacks: no record without a cap.
  RewardLoot sapphires(LootProfile::Create("lootNoSuchKind", 40), 1, false);
  rewards.Redeem(&sapphires, CurrencyReason::shop);
  EXPECT_TRUE(
      log->Contains("Failed to redeem the loot 'lootNoSuchKind': the loot table has no such kind"));

  EXPECT_TRUE(loot.empty());
  EXPECT_EQ(player->ToJson(), before);
}
