#include "foundation/tables/RewardConfigs.h"

#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/MonsterConfigs.h"
#include "foundation/tables/ShopProductCatalog.h"

void RewardConfigs::Init() {
  if (!AttachToConfigs()) return;
  // Creating the monster table adds its rows here; during that table's own Init this returns
  // the table already registered.
  MonsterConfigs::Instance();
  // One loot row per product: the rubies first, then the coins, each in catalogue order.
  for (const auto& [type, lootId] : {std::pair{ShopProductType::Rubies, LootConfigs::LOOT_RUBY},
                                     std::pair{ShopProductType::Coins, LootConfigs::LOOT_COIN}})
    for (const ShopProductConfig* product : ShopProductCatalog::GetProductConfigs(type))
      AddConfig(kColumns.Make(product->RewardId, ::RewardType::loot, lootId, product->Amount,
                              product->Amount, 0, 0, 1, "", false));
}

void RewardConfigs::LoadFromCSV(const CSVFile& file) { OverwriteColumns(file, _configs, kColumns); }

void RewardConfigs::AddConfig(const RewardConfig& row) { _configs.Set(row.Id, row); }

const RewardConfig* RewardConfigs::GetConfig(std::string_view id) const {
  return id.empty() ? nullptr : _configs.Find(id);
}
