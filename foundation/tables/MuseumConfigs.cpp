/*
 * Holds the museum cards grouped by world, so the table's key is a world id and its value a list
 * of cards. Init builds the groups from one flat array, and GetConfigByWorldId hands out a whole
 * group. The override leaves the cards as built.
 */
#include "foundation/tables/MuseumConfigs.h"

#include "foundation/ConfigColumns.h"

namespace {

// The card columns; the override changes no card.
// clang-format off
constexpr auto kColumns = Columns<MuseumConfig>(
    Column("Id", &MuseumConfig::Id, column::Kept{}),
    Column("WorldId", &MuseumConfig::WorldId, column::Kept{}),
    Column("PaymentDelaySec", &MuseumConfig::PaymentDelaySec, column::Kept{}),
    Column("KillAmountNeededBase", &MuseumConfig::KillAmountNeededBase, column::Kept{}),
    Column("PaymentBaseAmount", &MuseumConfig::PaymentBaseAmount, column::Kept{}),
    Column("PaymentLevelPower", &MuseumConfig::PaymentLevelPower, column::Kept{}),
    Column("AwakeTimeMin", &MuseumConfig::AwakeTimeMin, column::Kept{}),
    Column("AwakeTimeMinPerLevel", &MuseumConfig::AwakeTimeMinPerLevel, column::Kept{}));
// clang-format on

}  // namespace

void MuseumConfigs::Init() {
  if (!AttachToConfigs()) return;
  // Monster, world, seconds per payment, kills for the first level, payment base and power,
  // minutes awake and minutes added per level: the columns above.
  // clang-format off
  const MuseumConfig cards[] = {
      kColumns.Make("mushroom", "w00", 15, 15, 4, 1.25f, 4, 5),
      kColumns.Make("woodlog", "w00", 15, 15, 4, 1.25f, 5, 5),
      kColumns.Make("acorn", "w00", 15, 15, 4, 1.25f, 15, 5),
      kColumns.Make("strawberry", "w00", 15, 15, 6, 1.55f, 90, 30),
      kColumns.Make("dragon", "w00", 15, 15, 8, 1.8f, 180, 60),
      kColumns.Make("skeleton", "w01", 15, 15, 5, 1.435f, 18, 10),
      kColumns.Make("snake", "w01", 15, 15, 5, 1.435f, 9, 10),
      kColumns.Make("spider", "w01", 15, 15, 5, 1.435f, 5, 10),
      kColumns.Make("ghost", "w01", 15, 15, 7, 1.685f, 85, 30),
      kColumns.Make("eye", "w01", 15, 15, 10, 1.862f, 210, 60),
      kColumns.Make("fishman", "w02", 15, 15, 6, 1.6f, 25, 10),
      kColumns.Make("leech", "w02", 15, 15, 6, 1.6f, 8, 10),
      kColumns.Make("mushroomToxic", "w02", 15, 15, 6, 1.6f, 12, 10),
      kColumns.Make("salamander", "w02", 15, 15, 8, 1.8f, 80, 30),
      kColumns.Make("frog", "w02", 15, 15, 11, 1.96f, 240, 60),
  };
  // clang-format on
  for (const MuseumConfig& card : cards) {
    // Cards are appended in array order, which becomes their order within the world. The first
    // card of w01, skeleton, finds no list and opens one; snake then joins it. Appending replaces
    // nothing, so a second pass over the array would hold each card twice.
    std::vector<MuseumConfig>* world = _configs.Find(card.WorldId);
    if (!world) world = &_configs.Set(card.WorldId, {});
    world->push_back(card);
  }
}

// File ids are looked up among the world ids, the keys of this table, and the row callback is
// empty, so a match changes nothing.
void MuseumConfigs::LoadFromCSV(const CSVFile& file) {
  OverwriteRows(
      file, [this](const std::string& id) { return _configs.Find(id); },
      [](int, const std::vector<MuseumConfig>&, const std::string&) {}, {.reportRepeats = false});
}

const std::vector<MuseumConfig>& MuseumConfigs::GetConfigByWorldId(std::string_view worldId) const {
  // Static because the method returns a reference: the empty list has to outlive the call.
  static const std::vector<MuseumConfig> kNone;
  const std::vector<MuseumConfig>* cards = worldId.empty() ? nullptr : _configs.Find(worldId);
  return cards ? *cards : kNone;
}
