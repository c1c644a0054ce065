/*
 * Holds the built-in levels of three worlds, fifteen each, and answers questions about them by
 * world. Init builds every row with two helpers, Mix for the weighted monsters and Level for the
 * fields read from the id, and stores it in _configs under that id. The queries then scan all rows
 * and filter by world id, so an unknown world gives an empty list or null and no error. They have
 * no built-in rows to find until Init has run.
 */
#include "foundation/tables/AdventureLevelConfigs.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "foundation/ConfigColumns.h"

namespace {

// The wave columns of a level row. The override changes no level, so every one is built in only.
// clang-format off
constexpr auto kWave = Columns<WaveConfig>(
    Column("Monsters", &WaveConfig::Monsters, column::Kept{}),
    Column("MonsterPerWaveMin", &WaveConfig::MonsterPerWaveMin, column::Kept{}),
    Column("MonsterPerWaveMax", &WaveConfig::MonsterPerWaveMax, column::Kept{}),
    Column("SpawnLayerMin", &WaveConfig::SpawnLayerMin, column::Kept{}),
    Column("SpawnLayerMax", &WaveConfig::SpawnLayerMax, column::Kept{}),
    Column("RoundCountBetweenWave", &WaveConfig::RoundCountBetweenWave, column::Kept{}),
    Column("MaxMonster", &WaveConfig::MaxMonster, column::Kept{}),
    Column("TokenObjective", &WaveConfig::TokenObjective, column::Kept{}),
    Column("MonsterBoost", &WaveConfig::MonsterBoost, column::Kept{}),
    Column("DamageToWeapon", &WaveConfig::DamageToWeapon, column::Kept{}));
// clang-format on

// A wave's monster kinds with their weights, in order; every kind keeps the wave's rings.
std::shared_ptr<const WeightedList<LevelMonster>> Mix(
    std::initializer_list<std::pair<const char*, int>> kinds) {
  // Weights are relative. With mushroom 75 and woodlog 25 the total is 100, so a draw of 0 to 74
  // picks mushroom and 75 to 99 picks woodlog. They need not add up to 100: those of w02L03 make
  // 110, which gives fishman 80 chances in 110. The list is returned as shared and const, so
  // copies of a row can use one mix without changing it through this pointer.
  auto monsters = std::make_shared<WeightedList<LevelMonster>>();
  // A kind of weight 0 is added too. It is not drawn while another kind has a positive weight, but
  // it stays among the items, where GetMonsterIds still finds it.
  for (const auto& [id, weight] : kinds) monsters->Add(LevelMonster(id), weight);
  return monsters;
}

// A level of one wave. The id is "w" world "L" index: the world, the index and the title are
// read from it.
AdventureLevelConfig Level(const std::string& id, WaveConfig wave) {
  AdventureLevelConfig row;
  row.Id = id;
  // The positions are fixed, so an id must have exactly this shape. "w01L07" gives the world "w01"
  // from its first three characters, skips the "L" at position 3, and reads "07" as index 7. A
  // tail that is not a number makes std::stoi throw.
  row.WorldId = id.substr(0, 3);
  row.Index = std::stoi(id.substr(4, 2));
  // The index counts from 0 and the title from 1, so index 7 is titled "Level 8".
  row.Title = "Level " + std::to_string(row.Index + 1);
  row.Waves.push_back(std::move(wave));
  return row;
}

}  // namespace

// Each row is stored under its own id, so two rows with the same id would collide; a new level
// needs a new one. To read a row, take w00L01: mushroom 75 and woodlog 25, 2 to 3 monsters per
// spawn, rings 3 to 4, 5 rounds between spawns, at most 3 alive, 120 tokens to collect, boost 1.1,
// damage 1.
void AdventureLevelConfigs::Init() {
  // When attaching fails, the table gets none of its built-in rows.
  if (!AttachToConfigs()) return;
  // Id; monsters with weights, per spawn min and max, rings min and max, rounds between spawns,
  // living monsters at most, token objective, monster boost, damage to weapon: the wave columns.
  // clang-format off
  const AdventureLevelConfig levels[] = {
      Level("w00L00", kWave.Make(Mix({{"mushroom", 100}}), 2, 3, 2, 2, 5, 3, 90, 1.0f, 1)),
      Level("w00L01", kWave.Make(Mix({{"mushroom", 75}, {"woodlog", 25}}), 2, 3, 3, 4, 5, 3, 120, 1.1f, 1)),
      Level("w00L02", kWave.Make(Mix({{"mushroom", 40}, {"woodlog", 30}, {"acorn", 30}}), 3, 3, 5, 5, 5, 4, 150, 1.2f, 1)),
      Level("w00L03", kWave.Make(Mix({{"mushroom", 50}, {"woodlog", 30}, {"acorn", 20}}), 3, 3, 2, 5, 5, 4, 180, 1.3f, 1)),
      Level("w00L04", kWave.Make(Mix({{"mushroom", 10}, {"woodlog", 20}, {"acorn", 70}}), 3, 5, 2, 5, 4, 4, 210, 1.9f, 1)),
      Level("w00L05", kWave.Make(Mix({{"mushroom", 80}, {"woodlog", 10}, {"acorn", 0}, {"dragon", 10}}), 5, 6, 1, 3, 5, 4, 240, 1.4f, 2)),
      Level("w00L06", kWave.Make(Mix({{"mushroom", 30}, {"woodlog", 10}, {"acorn", 0}, {"dragon", 50}, {"strawberry", 10}}), 2, 3, 2, 4, 4, 4, 270, 1.5f, 2)),
      Level("w00L07", kWave.Make(Mix({{"mushroom", 0}, {"woodlog", 50}, {"acorn", 20}, {"dragon", 10}, {"strawberry", 20}}), 3, 4, 1, 3, 4, 5, 300, 1.6f, 2)),
      Level("w00L08", kWave.Make(Mix({{"mushroom", 10}, {"woodlog", 15}, {"acorn", 60}, {"dragon", 15}}), 3, 4, 1, 3, 3, 5, 330, 1.7f, 2)),
      Level("w00L09", kWave.Make(Mix({{"mushroom", 30}, {"woodlog", 25}, {"acorn", 30}, {"dragon", 15}}), 4, 5, 1, 4, 3, 5, 360, 2.4f, 2)),
      Level("w00L10", kWave.Make(Mix({{"mushroom", 90}, {"strawberry", 10}}), 3, 5, 5, 5, 4, 5, 390, 1.8f, 3)),
      Level("w00L11", kWave.Make(Mix({{"mushroom", 35}, {"woodlog", 35}, {"acorn", 10}, {"strawberry", 20}}), 3, 5, 2, 3, 3, 5, 420, 1.9f, 3)),
      Level("w00L12", kWave.Make(Mix({{"mushroom", 0}, {"woodlog", 0}, {"acorn", 80}, {"dragon", 10}, {"strawberry", 10}}), 4, 5, 2, 3, 3, 6, 450, 2.0f, 3)),
      Level("w00L13", kWave.Make(Mix({{"mushroom", 80}, {"woodlog", 5}, {"acorn", 5}, {"dragon", 5}, {"strawberry", 5}}), 3, 6, 2, 2, 2, 7, 480, 2.1f, 3)),
      Level("w00L14", kWave.Make(Mix({{"mushroom", 15}, {"woodlog", 15}, {"acorn", 25}, {"dragon", 10}, {"strawberry", 35}}), 6, 6, 4, 4, 9, 8, 510, 2.9f, 3)),
      Level("w01L00", kWave.Make(Mix({{"skeleton", 100}, {"spider", 0}, {"ghost", 0}, {"snake", 0}, {"eye", 0}}), 2, 3, 1, 2, 5, 4, 90, 1.0f, 1)),
      Level("w01L01", kWave.Make(Mix({{"skeleton", 60}, {"spider", 0}, {"ghost", 40}, {"snake", 0}, {"eye", 0}}), 2, 3, 3, 4, 5, 4, 120, 1.1f, 1)),
      Level("w01L02", kWave.Make(Mix({{"skeleton", 75}, {"spider", 25}, {"ghost", 0}, {"snake", 0}, {"eye", 0}}), 3, 3, 3, 5, 5, 5, 150, 1.2f, 1)),
      Level("w01L03", kWave.Make(Mix({{"skeleton", 0}, {"spider", 70}, {"ghost", 20}, {"snake", 10}, {"eye", 0}}), 3, 3, 2, 4, 5, 4, 180, 1.3f, 1)),
      Level("w01L04", kWave.Make(Mix({{"skeleton", 30}, {"spider", 0}, {"ghost", 20}, {"snake", 50}, {"eye", 0}}), 3, 5, 2, 3, 4, 5, 210, 1.9f, 1)),
      Level("w01L05", kWave.Make(Mix({{"skeleton", 65}, {"spider", 0}, {"ghost", 0}, {"snake", 10}, {"eye", 25}}), 5, 6, 1, 3, 5, 6, 240, 1.4f, 2)),
      Level("w01L06", kWave.Make(Mix({{"skeleton", 40}, {"spider", 20}, {"ghost", 20}, {"snake", 20}, {"eye", 0}}), 2, 3, 4, 5, 4, 6, 270, 1.5f, 2)),
      Level("w01L07", kWave.Make(Mix({{"skeleton", 20}, {"spider", 50}, {"ghost", 0}, {"snake", 20}, {"eye", 10}}), 3, 4, 1, 2, 4, 7, 300, 1.6f, 2)),
      Level("w01L08", kWave.Make(Mix({{"skeleton", 0}, {"spider", 0}, {"ghost", 35}, {"snake", 45}, {"eye", 20}}), 3, 4, 1, 3, 3, 7, 330, 1.7f, 2)),
      Level("w01L09", kWave.Make(Mix({{"skeleton", 10}, {"spider", 0}, {"ghost", 50}, {"snake", 10}, {"eye", 30}}), 4, 5, 1, 4, 3, 7, 360, 2.4f, 2)),
      Level("w01L10", kWave.Make(Mix({{"skeleton", 0}, {"spider", 15}, {"ghost", 0}, {"snake", 75}, {"eye", 10}}), 3, 5, 5, 5, 4, 7, 390, 1.8f, 3)),
      Level("w01L11", kWave.Make(Mix({{"skeleton", 35}, {"spider", 35}, {"ghost", 10}, {"snake", 20}, {"eye", 0}}), 3, 5, 2, 3, 3, 7, 420, 1.9f, 3)),
      Level("w01L12", kWave.Make(Mix({{"skeleton", 0}, {"spider", 0}, {"ghost", 80}, {"snake", 10}, {"eye", 10}}), 4, 5, 2, 3, 3, 8, 450, 2.0f, 3)),
      Level("w01L13", kWave.Make(Mix({{"skeleton", 80}, {"spider", 5}, {"ghost", 5}, {"snake", 5}, {"eye", 5}}), 3, 6, 2, 2, 2, 9, 480, 2.1f, 3)),
      Level("w01L14", kWave.Make(Mix({{"skeleton", 15}, {"spider", 15}, {"ghost", 25}, {"snake", 35}, {"eye", 10}}), 6, 6, 4, 4, 9, 10, 510, 2.9f, 3)),
      Level("w02L00", kWave.Make(Mix({{"fishman", 0}, {"leech", 0}, {"salamander", 100}, {"mushroomToxic", 0}, {"frog", 0}}), 2, 3, 1, 2, 5, 4, 90, 1.0f, 1)),
      Level("w02L01", kWave.Make(Mix({{"fishman", 60}, {"leech", 0}, {"salamander", 40}, {"mushroomToxic", 0}, {"frog", 0}}), 2, 3, 3, 4, 5, 4, 120, 1.1f, 1)),
      Level("w02L02", kWave.Make(Mix({{"fishman", 25}, {"leech", 50}, {"salamander", 25}, {"mushroomToxic", 0}, {"frog", 0}}), 3, 3, 3, 5, 5, 5, 150, 1.2f, 1)),
      Level("w02L03", kWave.Make(Mix({{"fishman", 80}, {"leech", 10}, {"salamander", 20}, {"mushroomToxic", 0}, {"frog", 0}}), 3, 3, 2, 4, 5, 5, 180, 1.3f, 1)),
      Level("w02L04", kWave.Make(Mix({{"fishman", 30}, {"leech", 70}, {"salamander", 0}, {"mushroomToxic", 0}, {"frog", 0}}), 3, 5, 2, 2, 4, 5, 210, 1.9f, 1)),
      Level("w02L05", kWave.Make(Mix({{"fishman", 25}, {"leech", 20}, {"salamander", 20}, {"mushroomToxic", 35}, {"frog", 0}}), 5, 6, 1, 3, 5, 6, 240, 1.4f, 2)),
      Level("w02L06", kWave.Make(Mix({{"fishman", 0}, {"leech", 0}, {"salamander", 0}, {"mushroomToxic", 30}, {"frog", 70}}), 2, 3, 4, 5, 4, 6, 270, 1.5f, 2)),
      Level("w02L07", kWave.Make(Mix({{"fishman", 30}, {"leech", 50}, {"salamander", 0}, {"mushroomToxic", 20}, {"frog", 0}}), 3, 4, 1, 3, 4, 7, 300, 1.6f, 2)),
      Level("w02L08", kWave.Make(Mix({{"fishman", 20}, {"leech", 0}, {"salamander", 50}, {"mushroomToxic", 20}, {"frog", 10}}), 3, 4, 1, 3, 3, 7, 330, 1.7f, 2)),
      Level("w02L09", kWave.Make(Mix({{"fishman", 50}, {"leech", 10}, {"salamander", 30}, {"mushroomToxic", 0}, {"frog", 10}}), 4, 5, 1, 4, 3, 7, 360, 2.4f, 2)),
      Level("w02L10", kWave.Make(Mix({{"fishman", 0}, {"leech", 0}, {"salamander", 15}, {"mushroomToxic", 75}, {"frog", 10}}), 3, 5, 5, 5, 4, 7, 390, 1.8f, 3)),
      Level("w02L11", kWave.Make(Mix({{"fishman", 0}, {"leech", 35}, {"salamander", 10}, {"mushroomToxic", 20}, {"frog", 35}}), 3, 5, 2, 3, 3, 7, 420, 1.9f, 3)),
      Level("w02L12", kWave.Make(Mix({{"fishman", 80}, {"leech", 10}, {"salamander", 0}, {"mushroomToxic", 10}, {"frog", 0}}), 4, 5, 2, 3, 3, 8, 450, 2.0f, 3)),
      Level("w02L13", kWave.Make(Mix({{"fishman", 80}, {"leech", 5}, {"salamander", 5}, {"mushroomToxic", 5}, {"frog", 5}}), 3, 6, 2, 2, 2, 9, 480, 2.1f, 3)),
      Level("w02L14", kWave.Make(Mix({{"fishman", 15}, {"leech", 15}, {"salamander", 25}, {"mushroomToxic", 35}, {"frog", 10}}), 6, 6, 4, 4, 9, 10, 510, 2.9f, 3)),
  };
  // clang-format on
  for (const AdventureLevelConfig& row : levels) _configs.Set(row.Id, row);
}

void AdventureLevelConfigs::LoadFromCSV(const CSVFile& file) {
  // Rows are looked up by id in this same table. Since every wave column is marked as kept, the
  // wave values from Init stay in force.
  OverwriteRows(
      file, [this](const std::string& id) { return _configs.Find(id); },
      [](int, const AdventureLevelConfig& row, const std::string&) {
        // ToString returns the type's name and not the id, so this line reads the same for every
        // row and does not tell which level was meant.
        engine::Log::Info("Override completed. " + row.ToString());
      },
      {.reportRepeats = false});
}

// The result points at the rows inside _configs and owns nothing, so a pointer is good only as
// long as its row stays in the table.
std::vector<const AdventureLevelConfig*> AdventureLevelConfigs::GetConfigs(
    std::string_view worldId) const {
  std::vector<const AdventureLevelConfig*> rows;
  _configs.ForEach([&](const AdventureLevelConfig& row) {
    if (row.WorldId == worldId) rows.push_back(&row);
  });
  return rows;
}

const AdventureLevelConfig* AdventureLevelConfigs::GetConfigByIndex(std::string_view worldId,
                                                                    int levelIndex) const {
  const int n = static_cast<int>(_configs.size());
  const int index = levelIndex < n - 1 ? levelIndex : n - 1;
  const AdventureLevelConfig* found = nullptr;
  _configs.ForEach([&](const AdventureLevelConfig& row) {
    // ForEach goes on after a match, so the test of found keeps the first matching row from being
    // replaced by a later one. With no match, as for a negative index, the result stays null.
    if (!found && row.WorldId == worldId && row.Index == index) found = &row;
  });
  return found;
}

// Gives each monster id once, in the order it is first met. Weights are ignored: w01L00 alone
// yields skeleton, spider, ghost, snake and eye, although only skeleton has a weight above 0
// there.
std::vector<std::string> AdventureLevelConfigs::GetMonsterIds(std::string_view worldId) const {
  std::vector<std::string> ids;
  _configs.ForEach([&](const AdventureLevelConfig& row) {
    if (row.WorldId != worldId) return;
    for (const WaveConfig& wave : row.Waves) {
      // A wave may have no mix at all; without this test the next line would go through a null
      // pointer.
      if (!wave.Monsters) continue;
      // A linear search keeps the order of first appearance, and it stays cheap because each
      // built-in world uses only five kinds.
      for (const auto& entry : wave.Monsters->Items())
        if (std::find(ids.begin(), ids.end(), entry.Item.MonsterId) == ids.end())
          ids.push_back(entry.Item.MonsterId);
    }
  });
  return ids;
}

std::vector<float> AdventureLevelConfigs::GetMonsterBoosts(std::string_view worldId,
                                                           int levelIndexMax) const {
  std::vector<float> boosts;
  _configs.ForEach([&](const AdventureLevelConfig& row) {
    // Only the first wave of a level counts. A level without waves is left out, because front() on
    // an empty vector is undefined, and the entries after it then no longer line up with the level
    // indices.
    if (row.WorldId == worldId && row.Index <= levelIndexMax && !row.Waves.empty())
      boosts.push_back(row.Waves.front().MonsterBoost);
  });
  return boosts;
}
