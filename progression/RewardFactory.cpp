/*
 * Turns reward rows into reward objects and folds lists of rewards into one entry per distinct
 * thing. Create finds the row, chooses the kind by the row's type and rolls the amount where that
 * kind has one. Random weapon and hero cards are built one at a time and sent through Merge, so
 * the returned RewardList has one entry per drawn id. Init has to supply the table before any row
 * can be found, while SetPlayer matters only for random cards and coin bundles. Merge flattens
 * with ExplodeRewards first, then leaves it to each kind's own Merge to decide what counts as
 * equal.
 */
#include "progression/RewardFactory.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "foundation/tables/RewardConfigs.h"
#include "foundation/tables/WeaponRangeType.h"
#include "foundation/utils/Utils.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerMuseumManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/RewardContext.h"
#include "progression/RewardFreeCoins.h"
#include "progression/RewardFreeHeroHeal.h"
#include "progression/RewardFreeWeaponRepair.h"
#include "progression/RewardHero.h"
#include "progression/RewardLife.h"
#include "progression/RewardList.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"

namespace {

// The museum's coins per minute times the factor, but never below the floor.
struct CoinBundle {
  RewardType type;
  // Minutes of museum income the bundle is worth.
  float factor;
  int floor;
};
// clang-format off
constexpr CoinBundle kCoinBundles[] = {
    {RewardType::chestTimed, 15, 1000},
    {RewardType::chestPremium1, 60, 4000},
    {RewardType::chestPremium2, 300, 10000},
    {RewardType::freeCoinsAds, RewardFactory::AdsFreeCoinsMultiplier, 250},
};
// clang-format on

std::string TypeName(RewardType type) {
  // A value past the end of the name table is written as its number, so the log still tells which
  // type it was.
  const auto i = static_cast<size_t>(type);
  return i < kRewardTypeNames.size() ? std::string(kRewardTypeNames[i]) : std::to_string(i);
}

// Both ends included; a reversed range gives its minimum.
int RollAmount(const RewardConfig& row) {
  if (row.AmountMax <= row.AmountMin) return row.AmountMin;
  // Range leaves out its upper end, hence the + 1: a row of 2 to 5 rolls from Range(2, 6).
  return engine::Random::Range(row.AmountMin, row.AmountMax + 1);
}

}  // namespace

RewardFactory& RewardFactory::Init(RewardConfigs& configs) {
  _configs = engine::Ref<RewardConfigs>(&configs);
  return *this;
}

void RewardFactory::SetPlayer(Player& player) { _player = engine::Ref<Player>(&player); }

const RewardConfig* RewardFactory::GetConfig(std::string_view id) const {
  const RewardConfigs* configs = _configs.get();
  return configs ? configs->GetConfig(id) : nullptr;
}

std::unique_ptr<Reward> RewardFactory::Create(std::string_view rewardId,
                                              const RewardContext* context) {
  const RewardContext& ctx = context ? *context : RewardContext::Default();
  const RewardConfig* row = GetConfig(rewardId);
  if (!row) return nullptr;
  Player* player = _player.get();
  // True means the player is missing and the warning is already logged; the caller then gives up
  // with null.
  auto needsPlayer = [&]() {
    if (player) return false;
    engine::Log::Warning("Failed to create the reward '" + row->Id + "': there is no player yet");
    return true;
  };

  switch (row->RewardType) {
    case RewardType::loot:
      return std::make_unique<RewardLoot>(LootProfile::Create(row->RewardTypeId, RollAmount(*row)),
                                          row->Percentage, row->IsCard);
    case RewardType::life:
      return std::make_unique<RewardLife>(row->ParamInt1, row->Percentage);
    case RewardType::weapon: {
      const int count = RollAmount(*row);
      const auto range =
          Utils::Enum::TryParse<WeaponRangeType>(row->RewardSubTypeId, WeaponRangeType::Invalid);
      // A row that names its weapon becomes one reward holding the whole count. It needs no
      // player, and the parsed range plays no part.
      if (!row->RewardTypeId.empty())
        return std::make_unique<RewardWeapon>(row->RewardTypeId, count, row->Percentage);
      // A count of zero or less never reaches the player in the loop, so it gives an empty list
      // even when there is no player.
      if (count > 0 && needsPlayer()) return nullptr;
      std::vector<std::unique_ptr<Reward>> cards;
      // Each card is a separate draw and may repeat an earlier one: draws A, B, A leave Merge as
      // two cards of A and one of B. The row's chance sits on the cards; the list around them has
      // chance 1.
      for (int i = 0; i < count; ++i)
        cards.push_back(std::make_unique<RewardWeapon>(
            player->WeaponManager().GetRandomCardId(ctx.worldId, range), 1, row->Percentage));
      auto list = std::make_unique<RewardList>();
      list->AddRange(std::move(Merge(cards)));
      return list;
    }
    case RewardType::hero: {
      const int count = RollAmount(*row);
      if (!row->RewardTypeId.empty())
        return std::make_unique<RewardHero>(row->RewardTypeId, count, row->Percentage);
      // Same course as for weapons, except that the draw is narrowed by the world alone.
      if (count > 0 && needsPlayer()) return nullptr;
      std::vector<std::unique_ptr<Reward>> cards;
      for (int i = 0; i < count; ++i)
        cards.push_back(std::make_unique<RewardHero>(
            player->HeroManager().GetRandomCardId(ctx.worldId), 1, row->Percentage));
      auto list = std::make_unique<RewardList>();
      list->AddRange(std::move(Merge(cards)));
      return list;
    }
    case RewardType::chestTimed:
    case RewardType::chestPremium1:
    case RewardType::chestPremium2:
    case RewardType::freeCoinsAds:
      // The row's amount range is not rolled for these types; the museum sets the size.
      if (needsPlayer()) return nullptr;
      return CreateFreeCoins(*row, *player);
    case RewardType::freeHeroHeal:
      return std::make_unique<RewardFreeHeroHeal>();
    case RewardType::freeWeaponRepair:
      return std::make_unique<RewardFreeWeaponRepair>(ctx.weapongId);
    default:
      engine::Log::Warning("Reward type not handled: " + TypeName(row->RewardType));
      return nullptr;
  }
}

std::unique_ptr<Reward> RewardFactory::CreateFreeCoins(const RewardConfig& row,
                                                       Player& player) const {
  const int perMinute = player.MuseumManager().GetAmountPerMinuteMax();
  for (const CoinBundle& bundle : kCoinBundles) {
    if (bundle.type != row.RewardType) continue;
    // For chestTimed, 100 coins a minute give 100 * 15 = 1500; 50 a minute give 750, which the
    // floor lifts to 1000.
    const int amount = engine::Mathf::RoundToInt(static_cast<float>(perMinute) * bundle.factor);
    return std::make_unique<RewardFreeCoins>(row.RewardType, std::max(amount, bundle.floor));
  }
  // Reached only by a type without an entry in kCoinBundles; the four types Create sends here all
  // have one.
  return nullptr;
}

std::vector<std::unique_ptr<Reward>>& RewardFactory::ExplodeRewards(
    std::vector<std::unique_ptr<Reward>>& list) {
  // Example: A, list(B, list(C)), D becomes A, D, B, list(C), then A, D, B, C; a third pass finds
  // no list and ends the loop.
  for (;;) {
    // One pass: the entries that are not lists stay in order (null ones too), the lists' members
    // go to the end in order. Members may be lists themselves, hence the next pass.
    std::vector<std::unique_ptr<Reward>> kept;
    std::vector<std::unique_ptr<Reward>> members;
    bool found = false;
    for (std::unique_ptr<Reward>& entry : list) {
      if (auto* inner = dynamic_cast<RewardList*>(entry.get())) {
        found = true;
        for (std::unique_ptr<Reward>& member : inner->Rewards) members.push_back(std::move(member));
      } else {
        kept.push_back(std::move(entry));
      }
    }
    for (std::unique_ptr<Reward>& member : members) kept.push_back(std::move(member));
    // The swap must come before the return: even a pass that found no list has moved every entry
    // out of list and into kept.
    list.swap(kept);
    if (!found) return list;
  }
}

std::vector<std::unique_ptr<Reward>>& RewardFactory::Merge(
    std::vector<std::unique_ptr<Reward>>& list) {
  ExplodeRewards(list);
  // Per type, the rewards kept so far, in the order they were kept.
  std::map<RewardType, std::vector<Reward*>> keptByType;
  // Absorbed rewards are only noted here and stay owned by list until the walk ends, since erasing
  // during the loop would invalidate its iterator.
  std::set<const Reward*> absorbed;
  for (const std::unique_ptr<Reward>& entry : list) {
    if (!entry) continue;
    std::vector<Reward*>& kept = keptByType[entry->RewardType()];
    // The test itself changes the keeper, and any_of stops at the first one that accepts, so an
    // amount is added only once. Coins 5, rubies 1, coins 7 end as coins 12, rubies 1.
    const bool merged = std::any_of(kept.begin(), kept.end(),
                                    [&](Reward* keeper) { return keeper->Merge(*entry); });
    if (merged)
      absorbed.insert(entry.get());
    else
      kept.push_back(entry.get());
  }
  std::erase_if(list, [&](const std::unique_ptr<Reward>& entry) {
    return entry && absorbed.contains(entry.get());
  });
  return list;
}
