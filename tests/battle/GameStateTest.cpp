// The battle record: its hero and level, the chest key, the round counters, the rewards picked
// up on the board and the player's loot as the battle screen hears it.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/GameState.h"
#include "battle/Hero.h"
#include "engine/core/Clock.h"
#include "engine/core/Composition.h"
#include "foundation/App.h"
#include "foundation/FoundationRegistration.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "progression/HeroData.h"
#include "progression/LevelData.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/ProgressionRegistration.h"
#include "progression/RewardFreeHeroHeal.h"
#include "progression/RewardHero.h"
#include "progression/RewardLife.h"
#include "progression/RewardList.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "progression/WeaponData.h"
#include "progression/WeaponEvents.h"
#include "progression/WorldData.h"
#include "shell/account/UserLoginObj.h"
#include "tests/battle/BattleFixture.h"

namespace {

using BattleRecord = BattleFixture;

TEST_F(BattleRecord, KeepsItsHeroAndTheChestKeyBeforeAndAfterTheStart) {
  // The record is tested alone on an object of its own, without a controller, so what it answers
  // here are its own initial values.
  auto* state = engine::Object::Create("GameController")->AddComponent<GameState>();
  EXPECT_FALSE(state->HasGameStarted);
  EXPECT_FALSE(state->HasGameEnded);
  EXPECT_FALSE(state->ChestUnlocked());
  EXPECT_EQ(state->CurrentHero(), nullptr);
  EXPECT_EQ(state->TotalRoundCount, 0);

  // The key is set before Init on purpose: Init brings the hero and the level and must leave the
  // unlocked chest as it is, or a key spent before the battle would be lost.
  state->UnlockChest();  // the home page, before the battle starts
  HeroConfig row;
  row.Id = "hero00";
  row.HpMaxBase = 10;
  HeroData heroData(row);
  WeaponEvents weaponEvents;
  Hero* hero = Hero::Create(heroData, weaponEvents, events);
  ASSERT_NE(hero, nullptr);
  // Init returns the record itself, which allows chained calls, and accepts a null level.
  EXPECT_EQ(&state->Init(hero, nullptr), state);
  EXPECT_EQ(state->CurrentHero(), hero);
  EXPECT_TRUE(state->ChestUnlocked());
  EXPECT_TRUE(state->HasUsedChestKey());

  // The record must notice that its hero is gone. If it handed out the old pointer, its callers
  // would reach into a destroyed object.
  engine::Object::DestroyImmediate(&hero->gameObject());
  EXPECT_EQ(state->CurrentHero(), nullptr) << "a destroyed hero counts as absent";
}

TEST_F(BattleRecord, WithoutALevelOrAPlayerItAnswersNothing) {
  auto* state = engine::Object::Create("GameController")->AddComponent<GameState>();
  // Init has not been called, so there is no level to ask. Each reader answers with null, an empty
  // text, zero or false instead of following a missing pointer.
  EXPECT_EQ(state->LevelEvents(), nullptr);
  EXPECT_EQ(state->WorldId(), "");
  EXPECT_EQ(state->GetWaveMaxCount(), 0);
  EXPECT_EQ(state->GetWaveIndex(), 0);
  EXPECT_EQ(state->GetWaveRemainingCount(), 0);
  EXPECT_FALSE(state->IsLevelCompleted());
  EXPECT_FALSE(state->IsObjectiveWaveBased());
  EXPECT_FALSE(state->IsObjectiveMissionBased());
  EXPECT_EQ(state->GetMissionDescription(), "");
  EXPECT_EQ(state->GetLootAmount("lootCoin"), 0);
  EXPECT_FALSE(App::IsCreated()) << "the record never builds the root itself";
}

// One LootUpdatedEvent of the record as the battle screen hears it.
using Heard = std::tuple<std::string, int, int>;

// The App built as the start-up builds it (the screens' steps do nothing), a new profile: 100
// rubies, a zero coin record, 12 keys; the default hero "hero00" owned with one card, the
// default weapon "weapon01" unlocked.
class BattleRecordWithPlayer : public BattleFixture {
 protected:
  BattleRecordWithPlayer() {
    // The clock is fixed before anything else is built, so that whatever reads the time while the
    // profile is created gets the same moment on every run.
    engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(
        std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours(8)));
    engine::Object::Create("Configs");
    engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
    RegisterFoundation(engine);
    RegisterProgression(engine);
    engine::Composition& steps = engine.Service<engine::Composition>();
    for (const char* step : {"MenuEvents", "GameMusicManager", "CommonFXManager", "SetupAnalytics"})
      steps.Register(step, [] {});
    // The first call of Instance builds the App, so the clock, the scene objects and the
    // registered steps above have to be in place before it.
    player = App::Instance().Player();
  }

  void SetUp() override {
    BattleFixture::SetUp();
    state = engine::Object::Create("GameController")->AddComponent<GameState>();
    // The listener sits on the record's own event and not on the loot manager's, so heard holds
    // what the record passes on: the id, the new total and the change, such as lootRuby, 105, 5.
    state->LootUpdatedEvent.Add([this](const std::string& id, int amount, int delta) {
      heard.emplace_back(id, amount, delta);
    });
  }

  PlayerLootManager& Loot() { return player->LootManager(); }
  // Reads the player's store directly, without going through the record.
  int Held(const char* lootId) { return Loot().GetLoot(lootId).Amount(); }
  // Builds a loot reward of any kind, not only coins. With isCard set, the record also lists the
  // reward among the collected cards.
  static std::unique_ptr<Reward> Coins(const char* lootId, int amount, bool isCard = false) {
    return std::make_unique<RewardLoot>(LootProfile::Create(lootId, amount), 1, isCard);
  }

  Player* player = nullptr;
  GameState* state = nullptr;
  std::vector<Heard> heard;
};

TEST_F(BattleRecordWithPlayer, DropsAreGatheredAndEveryLootChangeIsAnnounced) {
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(state->GetLootAmount("lootRuby"), 100);
  EXPECT_EQ(state->GetLootAmount("lootKey"), 12);

  state->Redeem(Coins("lootRuby", 5));
  // RedeemLoot takes an id and an amount without a Reward object, yet it adds to the same gathered
  // total: 40 and then 2 make the 42 expected below.
  state->RedeemLoot("lootCoin", 40, CurrencyReason::inGameDrop);  // the coins of a hit
  state->RedeemLoot("lootCoin", 2, CurrencyReason::inGameDrop);
  // A continue bought with rubies is the player's loot too, but no drop.
  ASSERT_TRUE(Loot().TryExpense("lootRuby", 20, CurrencyReason::gameOverContinue));
  // 12 keys held, 999 at most: 987 fit.
  state->Redeem(Coins("lootKey", 990));

  // The change is what was really added, not what was offered: 12 + 990 would be 1002, the cap
  // makes it 999, and 987 is announced. The purchase is heard as -20 because the record passes on
  // every change of the loot, not only its own.
  EXPECT_EQ(heard, (std::vector<Heard>{{"lootRuby", 105, 5},
                                       {"lootCoin", 40, 40},
                                       {"lootCoin", 42, 2},
                                       {"lootRuby", 85, -20},
                                       {"lootKey", 999, 987}}));
  // In the order the ids were first gathered.
  EXPECT_EQ(state->GetLootGathered(),
            (GameState::LootAmounts{{"lootRuby", 5}, {"lootCoin", 42}, {"lootKey", 987}}));
  EXPECT_EQ(state->GetLootGathered("lootKey"), 987);
  EXPECT_EQ(state->GetLootGathered("lootLife"), 0);
  EXPECT_EQ(state->GetLootAmount("lootCoin"), 42);
  // 100 + 5 - 20. The amount held follows the purchase, while the gathered rubies stay at 5.
  EXPECT_EQ(state->GetLootAmount("lootRuby"), 85);
  EXPECT_TRUE(state->GetCardCollected().empty()) << "no card among them";
}

TEST_F(BattleRecordWithPlayer, AListRedeemsItsMembersInOrderAndCollectsEveryCard) {
  auto list = std::make_unique<RewardList>();
  list->SetIsCard(true);
  list->Add(std::make_unique<RewardWeapon>("weapon02", 2, 1));
  list->Add(Coins("lootCoin", 30));
  auto inner = std::make_unique<RewardList>();
  inner->Add(std::make_unique<RewardHero>("hero00", 1, 1));
  inner->Add(Coins("lootRuby", 3, true));  // a loot shown as a card
  list->Add(std::move(inner));
  // These views are taken before the list is moved away. The record reports its cards as pointers
  // to these same objects, so they can be compared by identity.
  Reward* outer = list.get();
  Reward* weapon = list->Rewards[0].get();
  // The inner list was added third, hence index 2. The cast relies on that order.
  auto* innerList = static_cast<RewardList*>(list->Rewards[2].get());
  Reward* hero = innerList->Rewards[0].get();
  Reward* rubies = innerList->Rewards[1].get();

  state->Redeem(std::move(list));

  EXPECT_EQ(state->GetCardCollected(), (std::vector<Reward*>{outer, weapon, hero, rubies}))
      << "the marked list first, then its cards in order; the unmarked inner list is no card";
  // The members are redeemed in depth and in order: the outer list's coins come before the rubies
  // of the inner list, which raise 100 to 103. The ruby reward is both, a card in the list above
  // and a loot that is paid out.
  EXPECT_EQ(heard, (std::vector<Heard>{{"lootCoin", 30, 30}, {"lootRuby", 103, 3}}));
  EXPECT_EQ(player->WeaponManager().GetWeapon("weapon02")->Profile.CardCollectedCount, 2);
  // The default hero starts with one card, so one more makes 2, while weapon02 starts with none
  // and gets both of its cards from the reward.
  EXPECT_EQ(player->HeroManager().GetHeroData("hero00")->Profile.CardCollectedCount, 2);
  EXPECT_EQ(state->GetLootGathered("lootCoin"), 30);
}

TEST_F(BattleRecordWithPlayer, CardsNoteWhetherTheyUnlockedSomething) {
  auto first = std::make_unique<RewardWeapon>("weapon02", 1, 1);
  auto second = std::make_unique<RewardWeapon>("weapon02", 3, 1);
  auto unknown = std::make_unique<RewardWeapon>("weapon99", 4, 1);
  auto ownHero = std::make_unique<RewardHero>("hero00", 1, 1);
  // Redeem writes HasUnlockedSomething into the reward itself, so the test needs a way to it after
  // the move. The views stay valid because the record keeps the cards it has collected.
  RewardWeapon* firstView = first.get();
  RewardWeapon* secondView = second.get();
  RewardWeapon* unknownView = unknown.get();
  RewardHero* ownHeroView = ownHero.get();
  std::vector<std::string> unlocked;
  // Counts the announcements next to the flags: only the first weapon02 card may raise one, not
  // the second, which merely adds to the count.
  player->WeaponManager().Events().WeaponUnlockedEvent.Add(
      [&](const std::string& id) { unlocked.push_back(id); });

  state->Redeem(std::move(first));
  state->Redeem(std::move(second));
  state->Redeem(std::move(unknown));
  state->Redeem(std::move(ownHero));

  EXPECT_TRUE(firstView->HasUnlockedSomething);
  EXPECT_FALSE(secondView->HasUnlockedSomething);
  EXPECT_FALSE(unknownView->HasUnlockedSomething);
  EXPECT_FALSE(ownHeroView->HasUnlockedSomething) << "the default hero is owned with a card";
  EXPECT_EQ(unlocked, (std::vector<std::string>{"weapon02"}));
  // 1 from the first reward and 3 from the second.
  EXPECT_EQ(player->WeaponManager().GetWeapon("weapon02")->Profile.CardCollectedCount, 4);
  EXPECT_EQ(player->WeaponManager().GetWeapon("weapon99"), nullptr) << "no record for it";
  EXPECT_EQ(state->GetCardCollected().size(), 4u) << "every card is collected, known or not";

  // A hero without a card yet is unlocked by its first.
  player->HeroManager().GetHeroData("hero00")->Profile.CardCollectedCount = 0;
  // With the count set back to zero, the same kind of reward that unlocked nothing above now does,
  // and its 2 cards are the whole count. What decides is the number of cards held before, not
  // whether the hero's record exists.
  auto again = std::make_unique<RewardHero>("hero00", 2, 1);
  RewardHero* againView = again.get();
  state->Redeem(std::move(again));
  EXPECT_TRUE(againView->HasUnlockedSomething);
  EXPECT_EQ(player->HeroManager().GetHeroData("hero00")->Profile.CardCollectedCount, 2);
}

TEST_F(BattleRecordWithPlayer, APotionHealsTheCurrentHeroUpToItsMaximum) {
  // The data object belongs to the test, yet its Profile is the player's own record: the HP
  // written here is what the potion heals, and the result is read back through the same object.
  std::unique_ptr<HeroData> hero = player->HeroManager().GetCurrentHeroData();
  const int max = hero->GetMaxHP();
  // Makes sure that taking 30 away leaves the hero with HP above zero.
  ASSERT_GT(max, 30);
  hero->Profile.HP = max - 30;
  std::vector<int> healed;
  player->HeroManager().Events().HeroHealedEvent.Add(
      [&](HeroData*, int amount, bool) { healed.push_back(amount); });

  state->Redeem(std::make_unique<RewardLife>(25, 1));
  EXPECT_EQ(hero->Profile.HP, max - 5);
  state->Redeem(std::make_unique<RewardLife>(25, 1));
  EXPECT_EQ(hero->Profile.HP, max);
  // The event carries the HP really gained. The first potion takes the hero from max - 30 to max -
  // 5, so only 5 of the second one's 25 fit.
  EXPECT_EQ(healed, (std::vector<int>{25, 5}));
  EXPECT_TRUE(state->GetCardCollected().empty());
}

TEST_F(BattleRecordWithPlayer, NothingAndOtherKindsOnlyLog) {
  // A null reward is a permitted call: it is logged and changes nothing.
  state->Redeem(nullptr);
  EXPECT_TRUE(log->Contains("Redeem reward failed. The reward is NULL"));
  state->Redeem(std::make_unique<RewardFreeHeroHeal>());
  EXPECT_TRUE(log->Contains("Reward type not handled: freeHeroHeal"));
  // Not a kind of the loot table: no uncapped record for it.
  state->Redeem(Coins("lootSapphire", 7));
  EXPECT_TRUE(
      log->Contains("Failed to redeem the loot 'lootSapphire': the loot table has no such kind"));
  // None of the three calls may leave a trace in the events, the gathered loot or the player's
  // store.
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(state->GetLootGathered().empty());
  EXPECT_EQ(Held("lootRuby"), 100);
}

TEST_F(BattleRecordWithPlayer, HearsTheLootOnlyWhileEnabledAndOnce) {
  // The hub has other listeners too, so the test compares with this count and not with a fixed
  // number.
  const size_t listening = Loot().Events().LootUpdatedEvent.Count();
  state->SetEnabled(false);
  EXPECT_EQ(Loot().Events().LootUpdatedEvent.Count(), listening - 1);
  Loot().Add("lootCoin", 1, CurrencyReason::inGameDrop);
  state->SetEnabled(true);
  // Enabling twice must not register a second listener, or each later change would be heard twice.
  state->SetEnabled(true);
  EXPECT_EQ(Loot().Events().LootUpdatedEvent.Count(), listening);
  Loot().Add("lootCoin", 2, CurrencyReason::inGameDrop);
  engine::Object::DestroyImmediate(&state->gameObject());
  EXPECT_EQ(Loot().Events().LootUpdatedEvent.Count(), listening - 1) << "the record left the hub";
  Loot().Add("lootCoin", 4, CurrencyReason::inGameDrop);
  // The total of 3 includes the coin added while the record was disabled, but that coin has no
  // entry of its own. The 4 added after the destruction are missing, and a double registration
  // would have listed the 2 twice.
  EXPECT_EQ(heard, (std::vector<Heard>{{"lootCoin", 3, 2}}));
}

TEST_F(BattleRecordWithPlayer, ReadsTheWavesAndTheFlagsOfItsLevel) {
  PlayerLevelManager& levels = player->LevelManager();
  const AdventureLevelConfig& row = *AdventureLevelConfigs::Instance().GetConfig("w00L02");
  // Index 2 gives three copies of the row's first wave.
  std::unique_ptr<LevelData> level =
      LevelData::CreateCustomLevel(row, levels.GetWorldData(row.WorldId), "w00L05", 2);
  std::unique_ptr<HeroData> heroData = player->HeroManager().GetCurrentHeroData();
  Hero* hero = Hero::Create(*heroData, player->WeaponManager().Events(), events);
  ASSERT_NE(hero, nullptr);
  // The record gets a bare pointer and the test keeps the level, so the level has to live as long
  // as the record is asked about it.
  state->Init(hero, level.get());

  EXPECT_EQ(state->LevelEvents(), &level->Events());
  EXPECT_EQ(state->WorldId(), "w00");
  EXPECT_TRUE(state->IsObjectiveWaveBased());
  EXPECT_FALSE(state->IsObjectiveMissionBased());
  EXPECT_EQ(state->GetMissionDescription(), "");
  EXPECT_EQ(state->GetWaveMaxCount(), 3);
  // The remaining count includes the wave now current: the maximum of 3 less the index, so 3, 2
  // and 1.
  const int remaining[] = {3, 2, 1};
  for (int wave = 0; wave < 3; ++wave) {
    EXPECT_EQ(state->GetWaveIndex(), wave);
    EXPECT_EQ(state->GetWaveRemainingCount(), remaining[wave]);
    EXPECT_FALSE(state->IsLevelCompleted());
    // A wave counts as done only after both calls, and EndWave is what moves the index on.
    level->StartWave();
    level->EndWave();
  }
  // The index does not run on to 3, so it cannot tell the last wave in play from a finished level.
  // IsLevelCompleted has to be asked for that.
  EXPECT_EQ(state->GetWaveIndex(), 2) << "the last wave stays the current one";
  EXPECT_TRUE(state->IsLevelCompleted());
}

}  // namespace
