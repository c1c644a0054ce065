/*
 * Fills the hero table and applies CSV overrides, both through kColumns. Its order is also the
 * argument order of Make, so moving a column means reordering the built-in row too.
 */
#include "foundation/tables/HeroConfigs.h"

#include "foundation/ConfigColumns.h"

namespace {

// clang-format off
constexpr auto kColumns = Columns<HeroConfig>(
    Column("Id", &HeroConfig::Id, column::Key{}),
    Column("HpMaxBase", &HeroConfig::HpMaxBase, column::Int{}),
    Column("Name", &HeroConfig::Name, column::Text{}),
    Column("HpLevelUpPriceVariant", &HeroConfig::HpLevelUpPriceVariant, column::Int{}),
    Column("MissRate", &HeroConfig::MissRate, column::Float{}));
// clang-format on

}  // namespace

void HeroConfigs::Init() {
  // A failed attach leaves the table without the built-in hero.
  if (!AttachToConfigs()) return;
  // clang-format off
  const HeroConfig rows[] = {
      kColumns.Make("hero00", 60, "THEOBALD", 100, 0.08f),
  };
  // clang-format on
  for (const HeroConfig& row : rows) _configs.Set(row.Id, row);
}

void HeroConfigs::LoadFromCSV(const CSVFile& file) { OverwriteColumns(file, _configs, kColumns); }
