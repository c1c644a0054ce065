#include "foundation/tables/WorldConfigs.h"

#include "foundation/ConfigColumns.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/MissionConfigs.h"

namespace {

// The world columns; nothing overrides a world.
// clang-format off
constexpr auto kColumns = Columns<WorldConfig>(
    Column("Id", &WorldConfig::Id, column::Key{}),
    Column("Title", &WorldConfig::Title, column::Kept{}),
    Column("Index", &WorldConfig::Index, column::Kept{}),
    Column("PriceToUnlock", &WorldConfig::PriceToUnlock, column::Kept{}),
    Column("PriceToPlay", &WorldConfig::PriceToPlay, column::Kept{}),
    Column("PricePlayIncrement", &WorldConfig::PricePlayIncrement, column::Kept{}),
    Column("PriceAmountMax", &WorldConfig::PriceAmountMax, column::Kept{}),
    Column("MissionIdsToUnlock", &WorldConfig::MissionIdsToUnlock, column::Kept{}));
// clang-format on

LootProfile Coins(int amount) { return LootProfile::Create(LootConfigs::LOOT_COIN, amount); }

}  // namespace

void WorldConfigs::Init() {
  if (!AttachToConfigs()) return;
  // Id, title, index, unlock price, play price, its increment per battle and its cap, unlock
  // missions: the columns above.
  // clang-format off
  const WorldConfig rows[] = {
      kColumns.Make("w00", "ENCHANTED FOREST", 0, Coins(0), Coins(1000), 100, 20000, {}),
      kColumns.Make("w01", "THE DUNGEON", 1, Coins(5000), Coins(2000), 200, 40000, {"missionUnlockWorld01.01n", "missionUnlockWorld01.02n", "missionUnlockWorld01.03n"}),
      kColumns.Make("w02", "THE SWAMP", 2, Coins(25000), Coins(4000), 400, 80000, {"missionUnlockWorld02.01", "missionUnlockWorld02.02", "missionUnlockWorld02.03"}),
  };
  // clang-format on
  for (const WorldConfig& row : rows) _configs.Set(row.Id, row);

  // The unlock missions: kills, of any monster and weapon where the text is empty.
  constexpr MissionType kKill = MissionType::MonsterKill;
  // Id, type, objective, monster, weapon, parameter: the mission columns.
  // clang-format off
  const MissionConfig missions[] = {
      MissionConfigs::kColumns.Make("missionUnlockWorld01.01n", kKill, 75, "", "", 0),
      MissionConfigs::kColumns.Make("missionUnlockWorld01.02n", kKill, 15, "mushroom", "weapon01", 0),
      MissionConfigs::kColumns.Make("missionUnlockWorld01.03n", kKill, 10, "mushroom", "weapon02", 0),
      MissionConfigs::kColumns.Make("missionUnlockWorld02.01", kKill, 500, "", "", 0),
      MissionConfigs::kColumns.Make("missionUnlockWorld02.02", kKill, 10, "ghost", "weapon05", 0),
      MissionConfigs::kColumns.Make("missionUnlockWorld02.03", kKill, 20, "spider", "weapon06", 0),
  };
  // clang-format on
  MissionConfigs& table = MissionConfigs::Instance();
  for (const MissionConfig& row : missions) table.AddConfig(row);
}

const WorldConfig& WorldConfigs::GetConfig(std::string_view id) const {
  const WorldConfig* row = _configs.Find(id);
  return row ? *row : WorldConfig::Invalid;
}

const WorldConfig& WorldConfigs::GetNextWorld(std::string_view id) const {
  const int next = GetConfig(id).Index + 1;
  const WorldConfig* found = nullptr;
  _configs.ForEach([&](const WorldConfig& row) {
    if (!found && row.Index == next) found = &row;
  });
  return found ? *found : WorldConfig::Invalid;
}
