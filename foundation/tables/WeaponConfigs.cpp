/*
 * Holds the built-in weapon rows and answers lookups by range. One column list serves both
 * directions: Init passes each row's values to it by position, and the CSV override later reads
 * the same columns by name into the rows already stored. Lookups return pointers to table rows
 * rather than copies, so callers see the values the table holds. Init has to run before the
 * lookups can find anything.
 */
#include "foundation/tables/WeaponConfigs.h"

#include "foundation/ConfigColumns.h"

namespace {

// The weapon columns. The override reads them in this order; the world and the ghost flag are
// built in only.
// clang-format off
constexpr auto kColumns = Columns<WeaponConfig>(
    Column("Id", &WeaponConfig::Id, column::Key{}),
    Column("Title", &WeaponConfig::Title, column::Text{}),
    Column("HpMaxBase", &WeaponConfig::HpMaxBase, column::Int{.min = 0}),
    Column("DamageMin", &WeaponConfig::DamageMin, column::Int{.min = 0}),
    Column("DamageMax", &WeaponConfig::DamageMax, column::Int{.min = 0}),
    Column("UpgradePriceBase", &WeaponConfig::UpgradePriceBase, column::Int{.min = 0}),
    Column("HpMaxLevelRatio", &WeaponConfig::HpMaxLevelRatio, column::Int{.min = 0}),
    Column("DamageLevelRatio", &WeaponConfig::DamageLevelRatio, column::Int{.min = 0}),
    Column("PushForce", &WeaponConfig::PushForce, column::Int{.min = 0}),
    Column("ElementWeak", &WeaponConfig::ElementWeak, column::Enum<Element>{&ParseElement, Element::None}),
    Column("ElementCritical", &WeaponConfig::ElementCritical, column::Enum<Element>{&ParseElement, Element::None}),
    Column("ElementMiss", &WeaponConfig::ElementMiss, column::Enum<Element>{&ParseElement, Element::None}),
    Column("WeaponType", &WeaponConfig::WeaponType, column::Enum<WeaponType>{&ParseWeaponType, WeaponType::Melee}),
    Column("RangeType", &WeaponConfig::RangeType, column::Enum<WeaponRangeType>{&ParseWeaponRangeType, WeaponRangeType::Short}),
    Column("CriticalChances", &WeaponConfig::CriticalChances, column::Float{.min = 0, .max = 1}),
    Column("WorldId", &WeaponConfig::WorldId, column::Kept{}),
    Column("CanCounterGhost", &WeaponConfig::CanCounterGhost, column::Kept{}));
// clang-format on

}  // namespace

// The row values feed the level formulas of WeaponConfig: weapon01 has 18 durability at level 1,
// 18 + 3 = 21 at level 2, and its first upgrade costs 20 coins.
void WeaponConfigs::Init() {
  // When attaching fails, the table is left without the rows below.
  if (!AttachToConfigs()) return;
  // Id, title, durability, damage min and max, upgrade price base, durability and damage per
  // level, push force, weak, critical and miss elements, attack, range, critical chance, world,
  // ghost counter: the columns above.
  // clang-format off
  const WeaponConfig rows[] = {
      kColumns.Make("weapon01", "SWORD", 18, 12, 14, 20, 3, 3, 1, Element::C, Element::D, Element::None, WeaponType::Melee, WeaponRangeType::Short, 0.05f, "w00", false),
      kColumns.Make("weapon02", "HAMMER", 10, 11, 17, 20, 3, 3, 2, Element::F, Element::E, Element::None, WeaponType::Melee, WeaponRangeType::Medium, 0.01f, "w00", false),
      kColumns.Make("weapon03", "BOW", 16, 14, 15, 20, 3, 3, 1, Element::E, Element::A, Element::None, WeaponType::Ranged, WeaponRangeType::Long, 0.01f, "w00", false),
      kColumns.Make("weapon04", "IRON GLOVE", 14, 15, 16, 20, 3, 3, 1, Element::A, Element::C, Element::None, WeaponType::Melee, WeaponRangeType::Short, 0.01f, "w01", false),
      kColumns.Make("weapon05", "AXE", 16, 9, 18, 20, 3, 3, 2, Element::D, Element::A, Element::None, WeaponType::Melee, WeaponRangeType::Medium, 0.05f, "w01", true),
      kColumns.Make("weapon06", "LANCE", 20, 15, 19, 20, 3, 3, 1, Element::E, Element::B, Element::None, WeaponType::Melee, WeaponRangeType::Long, 0.01f, "w01", false),
      kColumns.Make("weapon07", "HATCHET", 8, 16, 21, 20, 3, 3, 1, Element::B, Element::F, Element::None, WeaponType::Melee, WeaponRangeType::Short, 0.01f, "w02", false),
      kColumns.Make("weapon08", "MACE", 16, 8, 20, 20, 3, 3, 2, Element::A, Element::C, Element::None, WeaponType::Melee, WeaponRangeType::Medium, 0.01f, "w02", false),
      kColumns.Make("weapon09", "KUNAI", 15, 16, 19, 20, 3, 3, 1, Element::C, Element::E, Element::None, WeaponType::Ranged, WeaponRangeType::Long, 0.1f, "w02", false),
  };
  // clang-format on
  for (const WeaponConfig& row : rows) _configs.Set(row.Id, row);
}

// Reordering kColumns for the override also changes which argument of Make fills which field in
// Init, so both must be edited together.
void WeaponConfigs::LoadFromCSV(const CSVFile& file) { OverwriteColumns(file, _configs, kColumns); }

// With the built-in rows, Medium gives weapon02, weapon05 and weapon08. RangeType can be
// overridden, so the same call may give other rows after a CSV load.
std::vector<const WeaponConfig*> WeaponConfigs::GetConfigs(WeaponRangeType range) const {
  std::vector<const WeaponConfig*> rows;
  _configs.ForEach([&](const WeaponConfig& row) {
    // The row is taken by reference; a by-value parameter would leave pointers to copies that are
    // gone after each call.
    if (row.RangeType == range) rows.push_back(&row);
  });
  return rows;
}

// Picks by fixed id instead of searching RangeType, so an override that moves weapon02 to another
// range still leaves it the Medium default.
const WeaponConfig* WeaponConfigs::GetDefaultConfigForRange(WeaponRangeType range) const {
  switch (range) {
    case WeaponRangeType::Short:
      return GetConfig("weapon01");
    case WeaponRangeType::Medium:
      return GetConfig("weapon02");
    case WeaponRangeType::Long:
      return GetConfig("weapon03");
    // Invalid ends here and gets weapon01, the same row as Short.
    default:
      return GetDefaultConfig();
  }
}
