/*
 * Fills the loot table with five built-in rows and lets a CSV overwrite them through the same
 * column list. Init has to run before LoadFromCSV, which changes rows already held and adds none.
 */
#include "foundation/tables/LootConfigs.h"

#include "foundation/ConfigColumns.h"

namespace {

// clang-format off
constexpr auto kColumns = Columns<LootConfig>(
    Column("Id", &LootConfig::Id, column::Key{}),
    Column("Title", &LootConfig::Title, column::Text{}),
    Column("LootType", &LootConfig::LootType, column::Enum<LootType>{&ParseLootType, LootType::currencySoft}),
    Column("MaxCapacity", &LootConfig::MaxCapacity, column::Int{.min = 0}));
// clang-format on

}  // namespace

void LootConfigs::Init() {
  if (!AttachToConfigs()) return;
  // clang-format off
  const LootConfig rows[] = {
      kColumns.Make(LOOT_COIN, "Coins", LootType::currencySoft, 999999),
      kColumns.Make(LOOT_RUBY, "Rubies", LootType::currencyHard, 999999),
      kColumns.Make(LOOT_LIFE, "Life", LootType::currencySoft, 9999),
      kColumns.Make(LOOT_KEY, "Key", LootType::currencySoft, 999),
      kColumns.Make(LOOT_ITEM_BOMB, "Bomb", LootType::currentItem, 10),
  };
  // clang-format on
  for (const LootConfig& row : rows) _configs.Set(row.Id, row);
}

void LootConfigs::LoadFromCSV(const CSVFile& file) {
  OverwriteColumns(file, _configs, kColumns, {.reportUnknown = false});
}

const LootConfig* LootConfigs::GetConfig(std::string_view id) const {
  // The empty id is answered without a search, so it gives null just as an id without a row does,
  // LOOT_HERO for example.
  return id.empty() ? nullptr : _configs.Find(id);
}
