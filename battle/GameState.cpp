/*
 * Answers the battle's questions about its hero and level, and pays rewards into the current
 * player's managers. Redeem takes ownership of a reward, and RedeemOne then unpacks bundles and
 * sends each single reward to the handler for its type. Loot paid this way comes back through the
 * player's loot hub to OnLootUpdated, which keeps the battle's tally and raises the battle's own
 * event. That return path works only after OnEnable has found a player to subscribe to.
 */
#include "battle/GameState.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/Character.h"
#include "battle/Hero.h"
#include "engine/core/Log.h"
#include "foundation/App.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/LootProfile.h"
#include "foundation/tables/RewardType.h"
#include "progression/HeroData.h"
#include "progression/LevelData.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/RewardHero.h"
#include "progression/RewardLife.h"
#include "progression/RewardList.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "progression/WeaponData.h"

namespace {

// The player the battle redeems into; none while the App or its player is not there.
Player* CurrentPlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }

std::string TypeName(RewardType type) {
  // A value beyond the name table is written as its number, so the lookup stays in range and the
  // warning still identifies the type.
  const auto index = static_cast<size_t>(type);
  return index < kRewardTypeNames.size() ? std::string(kRewardTypeNames[index])
                                         : std::to_string(index);
}

}  // namespace

GameState::GameState() = default;
GameState::~GameState() = default;

Character* GameState::CurrentHero() const { return _hero.get(); }

GameState& GameState::Init(Hero* hero, LevelData* level) {
  _hero = hero;
  _level = level;
  return *this;
}

::LevelEvents* GameState::LevelEvents() const { return _level ? &_level->Events() : nullptr; }

std::string GameState::WorldId() const { return _level ? _level->WorldId() : std::string(); }

int GameState::GetWaveMaxCount() const { return _level ? _level->GetWaveMaxCount() : 0; }

int GameState::GetWaveIndex() const { return _level ? _level->GetWaveIndex() : 0; }

// With 5 waves and index 2 this gives 3; without a level both terms are 0, and so is the result.
int GameState::GetWaveRemainingCount() const { return GetWaveMaxCount() - GetWaveIndex(); }

bool GameState::IsLevelCompleted() const { return _level && _level->Completed(); }

bool GameState::IsObjectiveWaveBased() const { return _level && _level->IsObjectiveWaveBased(); }

bool GameState::IsObjectiveMissionBased() const {
  return _level && _level->IsObjectiveMissionBased();
}

std::string GameState::GetMissionDescription() const {
  return _level ? _level->GetMissionDescription() : std::string();
}

void GameState::Redeem(std::unique_ptr<Reward> reward) {
  if (!reward) {
    engine::Log::Warning("Redeem reward failed. The reward is NULL");
    return;
  }
  // The reference is taken before the move empties the pointer. The reward itself stays at its
  // address, so the reference remains good after the push.
  Reward& kept = *reward;
  _redeemed.push_back(std::move(reward));
  RedeemOne(kept);
}

void GameState::RedeemOne(Reward& reward) {
  // These pointers don't own anything: the reward belongs to _redeemed, or to the bundle that
  // _redeemed holds. Dropping entries there would leave this list dangling.
  if (reward.IsCard()) _cardCollected.push_back(&reward);
  // Bundles are paid member by member through recursion, so a bundle inside a bundle works too. A
  // null member is logged and skipped, and the members after it are still paid.
  if (auto* list = dynamic_cast<RewardList*>(&reward)) {
    for (const std::unique_ptr<Reward>& member : list->Rewards) {
      if (member) {
        RedeemOne(*member);
      } else {
        engine::Log::Warning("Redeem reward failed. The reward is NULL");
      }
    }
    return;
  }
  switch (reward.RewardType()) {
    case RewardType::loot:
      // The cast is unchecked and relies on the reported type matching the class. The reason given
      // here is the one OnLootUpdated looks for when it tallies loot.
      RedeemLoot(static_cast<RewardLoot&>(reward), CurrencyReason::inGameDrop);
      break;
    case RewardType::life:
      RedeemLife(static_cast<RewardLife&>(reward));
      break;
    case RewardType::weapon:
      RedeemWeapon(static_cast<RewardWeapon&>(reward));
      break;
    case RewardType::hero:
      RedeemHero(static_cast<RewardHero&>(reward));
      break;
    default:
      engine::Log::Warning("Reward type not handled: " + TypeName(reward.RewardType()));
      break;
  }
}

void GameState::RedeemLoot(const RewardLoot& lootReward, CurrencyReason reason) {
  RedeemLoot(lootReward.LootId(), lootReward.LootAmount(), reason);
}

void GameState::RedeemLoot(std::string_view lootId, int lootAmount, CurrencyReason reason) {
  Player* player = CurrentPlayer();
  if (!player) return;
  // A kind the loot table lacks would get a record without a cap; it is not the player's to hold.
  const LootConfig* kind = LootConfigs::Instance().GetConfig(lootId);
  if (!kind || !kind->IsValid()) {
    engine::Log::Warning("Failed to redeem the loot '" + std::string(lootId) +
                         "': the loot table has no such kind");
    return;
  }
  player->LootManager().Add(lootId, lootAmount, reason);
}

void GameState::RedeemLife(const RewardLife& reward) {
  if (Player* player = CurrentPlayer()) player->HeroManager().Heal(reward.HealingAmount);
}

void GameState::RedeemWeapon(RewardWeapon& reward) {
  Player* player = CurrentPlayer();
  if (!player) return;
  PlayerWeaponManager& weapons = player->WeaponManager();
  const WeaponData* weapon = weapons.GetWeapon(reward.WeaponId);
  if (!weapon) return;
  // Read before the cards are added, so the flag tells whether the weapon was still locked when
  // this reward arrived.
  reward.HasUnlockedSomething = !weapon->Unlocked();
  weapons.AddCards(reward.WeaponId, reward.CardCount);
}

void GameState::RedeemHero(RewardHero& reward) {
  Player* player = CurrentPlayer();
  if (!player) return;
  PlayerHeroManager& heroes = player->HeroManager();
  const std::unique_ptr<HeroData> hero = heroes.GetHeroData(reward.HeroId);
  // The lookup hands back an owned view that lives until the end of this function. An unknown hero
  // leaves the flag false, and as with weapons the lock is read before the cards go in.
  reward.HasUnlockedSomething = hero && !hero->Unlocked();
  heroes.AddCards(reward.HeroId, reward.CardCount);
}

// This is the player's whole holding, including loot from before the battle; GetLootGathered gives
// the battle's share.
int GameState::GetLootAmount(std::string_view lootId) const {
  Player* player = CurrentPlayer();
  return player ? player->LootManager().GetLoot(lootId).Amount() : 0;
}

void GameState::OnEnable() {
  // A remembered player means the handler is already added, so enabling twice doesn't subscribe
  // twice. With no player yet nothing is remembered, and a later enable tries again.
  if (_lootPlayer) return;
  Player* player = CurrentPlayer();
  if (!player) return;
  player->LootManager().Events().LootUpdatedEvent.Add(this, &GameState::OnLootUpdated);
  _lootPlayer = engine::Ref<::Player>(player);
}

void GameState::OnDisable() { StopHearingLoot(); }

void GameState::OnDestroy() { StopHearingLoot(); }

void GameState::StopHearingLoot() {
  Player* player = _lootPlayer.get();
  // Cleared before the early return, so when OnDestroy follows OnDisable the second call finds no
  // player and does nothing.
  _lootPlayer = {};
  // A player going away takes its hub with it; so does the App's own teardown.
  if (!player || !App::IsCreated() || player->isBeingDestroyed()) return;
  player->LootManager().Events().LootUpdatedEvent.Remove(this, &GameState::OnLootUpdated);
}

void GameState::OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason) {
  // Only drops enter the tally, while every change is passed on below. Drops of 5 and then 3 of
  // one kind leave 8, and spending 4 for another reason raises the event but keeps the 8.
  if (reason == CurrencyReason::inGameDrop) {
    auto it = std::find_if(_lootGathered.begin(), _lootGathered.end(),
                           [&loot](const auto& entry) { return entry.first == loot.LootId; });
    if (it == _lootGathered.end())
      _lootGathered.emplace_back(loot.LootId, delta);
    else
      it->second += delta;
  }
  LootUpdatedEvent.Raise(loot.LootId, loot.Amount, delta);
}

int GameState::GetLootGathered(std::string_view lootId) const {
  for (const auto& [id, amount] : _lootGathered)
    if (id == lootId) return amount;
  return 0;
}
