/*
 * Finds the concrete kind of a reward by trying dynamic casts in turn, then passes its contents to
 * the player's loot, weapon or hero manager. A list runs each member through the same method with
 * the same reason, so nested lists unfold by recursion. Card rewards are also written to: after
 * the call the caller can read from the reward itself whether it unlocked something.
 */
#include "progression/PlayerRewardManager.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/RewardType.h"
#include "progression/HeroData.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/RewardFreeCoins.h"
#include "progression/RewardFreeHeroHeal.h"
#include "progression/RewardFreeWeaponRepair.h"
#include "progression/RewardHero.h"
#include "progression/RewardList.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "progression/WeaponData.h"

void PlayerRewardManager::Redeem(Reward* reward, CurrencyReason reason) {
  if (!reward) {
    engine::Log::Warning("Redeem reward failed. The reward is NULL");
    return;
  }
  if (auto* list = dynamic_cast<RewardList*>(reward)) {
    // A null or refused member is logged and skipped; the members after it are still redeemed.
    for (const std::unique_ptr<Reward>& member : list->Rewards) Redeem(member.get(), reason);
  } else if (auto* loot = dynamic_cast<RewardLoot*>(reward)) {
    // A kind the table lacks would get a record without a cap; it is not the player's to hold.
    const LootConfig* kind = LootConfigs::Instance().GetConfig(loot->LootId());
    if (!kind || !kind->IsValid()) {
      engine::Log::Warning("Failed to redeem the loot '" + loot->LootId() +
                           "': the loot table has no such kind");
      return;
    }
    _player.LootManager().Add(loot->LootId(), loot->LootAmount(), reason);
  } else if (auto* weapon = dynamic_cast<RewardWeapon*>(reward)) {
    PlayerWeaponManager& weapons = _player.WeaponManager();
    const WeaponData* data = weapons.GetWeapon(weapon->WeaponId);
    // GetWeapon has already logged the unknown id, and the reward's flag stays as it was.
    if (!data) return;
    // Read before AddCards, because the added cards can unlock the weapon and the answer would
    // then be false.
    weapon->HasUnlockedSomething = !data->Unlocked();
    weapons.AddCards(weapon->WeaponId, weapon->CardCount);
  } else if (auto* hero = dynamic_cast<RewardHero*>(reward)) {
    PlayerHeroManager& heroes = _player.HeroManager();
    const std::unique_ptr<HeroData> data = heroes.GetHeroData(hero->HeroId);
    // Missing hero data counts as nothing unlocked, and the cards are still passed on. The data
    // object is owned here and freed at the end of the branch.
    hero->HasUnlockedSomething = data && !data->Unlocked();
    heroes.AddCards(hero->HeroId, hero->CardCount);
  } else if (auto* coins = dynamic_cast<RewardFreeCoins*>(reward)) {
    _player.LootManager().Add(LootConfigs::LOOT_COIN, coins->CoinsAmount, reason);
  } else if (dynamic_cast<RewardFreeHeroHeal*>(reward)) {
    PlayerHeroManager& heroes = _player.HeroManager();
    heroes.InstantHeal(heroes.GetCurrentHeroId());
  } else if (auto* repair = dynamic_cast<RewardFreeWeaponRepair*>(reward)) {
    _player.WeaponManager().FullInstantRepair(repair->WeaponId);
  } else {
    // A type beyond the name table is logged as its number instead of indexing past the end; a
    // negative one becomes huge as size_t and takes the same path.
    const auto type = static_cast<size_t>(reward->RewardType());
    engine::Log::Warning("Reward type not handled: " + (type < kRewardTypeNames.size()
                                                            ? std::string(kRewardTypeNames[type])
                                                            : std::to_string(type)));
  }
}
