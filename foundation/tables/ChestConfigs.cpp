/*
 * Builds the chest table and the reward rows its chests point to. The reward ids are composed once
 * as static strings, then Init uses the same constants twice: in each chest's RewardIds and as the
 * Id of the matching reward row, which goes to the shared RewardConfigs table. A chest is
 * therefore opened through two tables joined only by these ids. LoadFromCSV later adjusts the
 * chests through the same column list that built them, and GetConfig answers lookups with a
 * reference in every case.
 */
#include "foundation/tables/ChestConfigs.h"

#include <climits>

#include "foundation/ConfigColumns.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/RewardConfigs.h"
#include "foundation/utils/Extensions.h"

namespace {

// The chest columns. The override reads only the type; the rest is built in.
// clang-format off
constexpr auto kColumns = Columns<ChestConfig>(
    Column("Id", &ChestConfig::Id, column::Key{}),
    Column("ChestType", &ChestConfig::ChestType, column::Enum<ChestType>{&ParseChestType, ChestType::Invalid}),
    Column("Name", &ChestConfig::Name, column::Kept{}),
    Column("WaitingTimeHour", &ChestConfig::WaitingTimeHour, column::Kept{}),
    Column("Max", &ChestConfig::Max, column::Kept{}),
    Column("RewardIds", &ChestConfig::RewardIds, column::Kept{}),
    Column("PrefabSkinName", &ChestConfig::PrefabSkinName, column::Kept{}),
    Column("PriceLootId", &ChestConfig::PriceLootId, column::Kept{}),
    Column("PriceLootAmout", &ChestConfig::PriceLootAmout, column::Kept{}),
    Column("IsContinuousTimer", &ChestConfig::IsContinuousTimer, column::Kept{}));
// clang-format on

std::string RewardId(const char* chestId, const char* suffix) {
  // The parts are joined without a separator, so a suffix runs straight on from the digit of the
  // chest id: "chestPremium1" with "2A" gives "rewardChestPremium12A", and "chestTimedFree" with
  // "" gives "rewardChestTimedFree".
  return "reward" + Extensions::ToUpperFirst(chestId) + suffix;
}

}  // namespace

// These strings are built at run time during static initialization, so Init must not be called
// from a static initializer in another source file, where they could still be unconstructed.
const std::string ChestConfigs::REWARD_CHEST_TIMEDFREE_ID1 = RewardId(CHEST_TIMEDFREE_ID, "");
const std::string ChestConfigs::REWARD_CHEST_TIMEDFREE_ID2 = RewardId(CHEST_TIMEDFREE_ID, "2");
const std::string ChestConfigs::REWARD_CHEST_TIMEDFREE_ID3 = RewardId(CHEST_TIMEDFREE_ID, "3");
// Both premium chests share one suffix scheme: 1 is the row typed after the chest itself, 2A, 2B
// and 2C are the Short, Medium and Long weapon cards, and 3 is the hero cards.
const std::string ChestConfigs::REWARD_CHEST_PREMIUM1_ID1 = RewardId(CHEST_PREMIUM_ID1, "1");
const std::string ChestConfigs::REWARD_CHEST_PREMIUM1_ID2A = RewardId(CHEST_PREMIUM_ID1, "2A");
const std::string ChestConfigs::REWARD_CHEST_PREMIUM1_ID2B = RewardId(CHEST_PREMIUM_ID1, "2B");
const std::string ChestConfigs::REWARD_CHEST_PREMIUM1_ID2C = RewardId(CHEST_PREMIUM_ID1, "2C");
const std::string ChestConfigs::REWARD_CHEST_PREMIUM1_ID3 = RewardId(CHEST_PREMIUM_ID1, "3");
const std::string ChestConfigs::REWARD_CHEST_PREMIUM2_ID1 = RewardId(CHEST_PREMIUM_ID2, "1");
const std::string ChestConfigs::REWARD_CHEST_PREMIUM2_ID2A = RewardId(CHEST_PREMIUM_ID2, "2A");
const std::string ChestConfigs::REWARD_CHEST_PREMIUM2_ID2B = RewardId(CHEST_PREMIUM_ID2, "2B");
const std::string ChestConfigs::REWARD_CHEST_PREMIUM2_ID2C = RewardId(CHEST_PREMIUM_ID2, "2C");
const std::string ChestConfigs::REWARD_CHEST_PREMIUM2_ID3 = RewardId(CHEST_PREMIUM_ID2, "3");

void ChestConfigs::Init() {
  // When attaching fails, nothing is stored: neither the chests nor their reward rows.
  if (!AttachToConfigs()) return;
  // One loot id serves both as the price of the premium chests and as the free chest's second
  // reward, a fixed 10 because its minimum and maximum are equal.
  const char* kRuby = LootConfigs::LOOT_RUBY;
  // Id, type, name, sleep hours, openings, rewards, look, price loot and amount, continuous
  // timer: the columns above.
  // clang-format off
  const ChestConfig chests[] = {
      kColumns.Make(CHEST_TIMEDFREE_ID, ChestType::TimedFree, "FREE CHEST", 4, 1, {REWARD_CHEST_TIMEDFREE_ID1, REWARD_CHEST_TIMEDFREE_ID2, REWARD_CHEST_TIMEDFREE_ID3}, "ChestMedium", "", 0, false),
      kColumns.Make(CHEST_PREMIUM_ID1, ChestType::Big, "PREMIUM CHEST", 0, INT_MAX, {REWARD_CHEST_PREMIUM1_ID1, REWARD_CHEST_PREMIUM1_ID2A, REWARD_CHEST_PREMIUM1_ID2B, REWARD_CHEST_PREMIUM1_ID2C, REWARD_CHEST_PREMIUM1_ID3}, "ChestBig", kRuby, 750, false),
      kColumns.Make(CHEST_PREMIUM_ID2, ChestType::Big, "PREMIUM CHEST", 0, INT_MAX, {REWARD_CHEST_PREMIUM2_ID1, REWARD_CHEST_PREMIUM2_ID2A, REWARD_CHEST_PREMIUM2_ID2B, REWARD_CHEST_PREMIUM2_ID2C, REWARD_CHEST_PREMIUM2_ID3}, "ChestBig", kRuby, 2500, false),
  };
  // clang-format on
  for (const ChestConfig& row : chests) _configs.Set(row.Id, row);

  // Id, type, type id, amount min and max, weight, healing, chance, sub-type, card: the reward
  // columns. An empty type id lets the reward factory draw the weapon or hero.
  // clang-format off
  const RewardConfig rewards[] = {
      RewardConfigs::kColumns.Make(REWARD_CHEST_TIMEDFREE_ID1, RewardType::chestTimed, "", 1, 1, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make(REWARD_CHEST_TIMEDFREE_ID2, RewardType::loot, kRuby, 10, 10, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make(REWARD_CHEST_TIMEDFREE_ID3, RewardType::weapon, "", 1, 1, 0, 0, 1, "", true),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM1_ID1, RewardType::chestPremium1, "", 1, 1, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM1_ID2A, RewardType::weapon, "", 3, 3, 0, 0, 1, "Short", true),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM1_ID2B, RewardType::weapon, "", 3, 3, 0, 0, 1, "Medium", true),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM1_ID2C, RewardType::weapon, "", 3, 3, 0, 0, 1, "Long", true),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM1_ID3, RewardType::hero, "", 3, 3, 0, 0, 1, "", true),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM2_ID1, RewardType::chestPremium2, "", 1, 1, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM2_ID2A, RewardType::weapon, "", 15, 15, 0, 0, 1, "Short", true),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM2_ID2B, RewardType::weapon, "", 15, 15, 0, 0, 1, "Medium", true),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM2_ID2C, RewardType::weapon, "", 15, 15, 0, 0, 1, "Long", true),
      RewardConfigs::kColumns.Make(REWARD_CHEST_PREMIUM2_ID3, RewardType::hero, "", 15, 15, 0, 0, 1, "", true),
  };
  // clang-format on
  RewardConfigs& table = RewardConfigs::Instance();
  // Keep the ids here in step with the RewardIds above: a chest row holds only the text of an id,
  // so a reward left out of this array would go unnoticed by the compiler.
  for (const RewardConfig& row : rewards) table.AddConfig(row);
}

// Only the chest table is passed on, so the reward rows added by Init are not touched by this
// override.
void ChestConfigs::LoadFromCSV(const CSVFile& file) { OverwriteColumns(file, _configs, kColumns); }

const ChestConfig& ChestConfigs::GetConfig(std::string_view id) const {
  // An empty id skips the lookup and ends at the same Invalid row as an unknown one, so callers
  // test IsValid() instead of a pointer. For a known id the reference points at the table's own
  // row, not a copy.
  const ChestConfig* row = id.empty() ? nullptr : _configs.Find(id);
  return row ? *row : ChestConfig::Invalid;
}
