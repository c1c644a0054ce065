/*
 * Builds the monster and chest table together with the reward rows those kinds name, and lets a
 * CSV change the monster rows afterwards. Init registers the table, stores the monsters, then asks
 * for the reward table and adds the hit and death rewards to it. A monster points to its rewards
 * by id text alone, and Init doesn't compare the two arrays, so an id renamed in one has to be
 * renamed in the other. Init has to come before LoadFromCSV, which changes rows already held and
 * adds none.
 */
#include "foundation/tables/MonsterConfigs.h"

#include "foundation/ConfigColumns.h"
#include "foundation/tables/RewardConfigs.h"

namespace {

// The monster columns. The override reads them in this order; the kind's type is built in only.
// clang-format off
constexpr auto kColumns = Columns<MonsterConfig>(
    Column("Id", &MonsterConfig::Id, column::Key{}),
    Column("Name", &MonsterConfig::Name, column::Text{}),
    Column("DamageMin", &MonsterConfig::DamageMin, column::Int{}),
    Column("DamageMax", &MonsterConfig::DamageMax, column::Int{}),
    Column("HP", &MonsterConfig::HP, column::Int{}),
    Column("RewardIdHit", &MonsterConfig::RewardIdHit, column::List{}),
    Column("RewardIdDead", &MonsterConfig::RewardIdDead, column::List{}),
    Column("Element", &MonsterConfig::Element, column::Enum<Element>{&ParseElement, Element::None}),
    Column("MovePatternForward", &MonsterConfig::MovePatternForward, column::Text{}),
    Column("MovePatternBackward", &MonsterConfig::MovePatternBackward, column::Text{}),
    Column("AttackAttemptCountMax", &MonsterConfig::AttackAttemptCountMax, column::Int{}),
    Column("TokenValue", &MonsterConfig::TokenValue, column::Int{}),
    Column("WeaponType", &MonsterConfig::WeaponType, column::Enum<WeaponType>{&ParseWeaponType, WeaponType::Melee}),
    Column("MissRate", &MonsterConfig::MissRate, column::Float{}),
    Column("AttackEachRoundCount", &MonsterConfig::AttackEachRoundCount, column::Int{}),
    Column("LifeDurationRoundCount", &MonsterConfig::LifeDurationRoundCount, column::Int{}),
    Column("MonsterType", &MonsterConfig::MonsterType, column::Kept{}));
// clang-format on

constexpr MonsterType kNormal = MonsterType::monsterNormal;
// The six chest rows, chestPub among them, take kStatic and the fifteen others kNormal; no
// built-in row takes a boss type. Since the type column is Kept, the value written in a row below
// is the one that stays.
constexpr MonsterType kStatic = MonsterType::monsterStatic;

}  // namespace

// Make takes values by their place in the column list, which differs from the field order of
// MonsterConfig: attack attempts stand before the token value, so the 3, 10 of mushroom are 3
// attempts and 10 tokens. A column moved in the list has to move in each row too. Chests write
// "None" for their steps because an empty pattern would be read as one Center step. chestPub and
// chestSmall name the same rewardChestSmallDead, so a change to that row reaches both. Each hit
// pair is coins at chance 1, then healing at 0.1 or 0.15.
void MonsterConfigs::Init() {
  // A false result ends Init before anything is stored, so neither the monsters nor their reward
  // rows are added by this call. When it goes on, the order below matters: the monsters are stored
  // before the reward table is asked for, so a reward Init that comes back to this table finds the
  // monster rows in place and not an empty table.
  if (!AttachToConfigs()) return;
  // Id, name, damage min and max, HP, hit and death rewards, element, forward and backward steps,
  // attack attempts max, token value, weapon, miss rate, attack every n turns, life in turns,
  // type: the columns above.
  // clang-format off
  const MonsterConfig monsters[] = {
      kColumns.Make("mushroom", "MAGIC MUSHROOM", 10, 16, 20, {"rewardMushroomHit1", "rewardMushroomHit2"}, {}, Element::A, "Center", "Back", 3, 10, WeaponType::Melee, 0, 0, 10, kNormal),
      kColumns.Make("woodlog", "WOODLOG", 14, 22, 35, {"rewardWoodlogHit1", "rewardWoodlogHit2"}, {}, Element::A, "Right,Right,Right,Skip,Center,Center", "Back,Back", 3, 20, WeaponType::Melee, 0, 0, 10, kNormal),
      kColumns.Make("acorn", "ACORN", 10, 28, 52, {"rewardAcornHit1", "rewardAcornHit2"}, {}, Element::A, "Left,Skip,Center,Center,Center", "Back,Back", 2, 40, WeaponType::Melee, 0, 0, 9, kNormal),
      kColumns.Make("chest", "CHEST", 0, 0, 15, {}, {"rewardChestDead1", "rewardChestDead2", "rewardChestDead3"}, Element::None, "None", "None", 0, 0, WeaponType::None, 0, 0, 7, kStatic),
      kColumns.Make("chestLocked", "CHEST", 0, 0, 1, {}, {}, Element::None, "None", "None", 0, 0, WeaponType::None, 0, 0, 7, kStatic),
      kColumns.Make("chestPub", "CHEST", 0, 0, 1, {}, {"rewardChestSmallDead"}, Element::None, "None", "None", 0, 0, WeaponType::None, 0, 0, 0, kStatic),
      kColumns.Make("chestSmall", "CHEST", 0, 0, 30, {}, {"rewardChestSmallDead"}, Element::None, "None", "None", 0, 0, WeaponType::None, 0, 0, 4, kStatic),
      kColumns.Make("chestMedium", "CHEST", 0, 0, 50, {}, {"rewardChestMediumDead"}, Element::None, "None", "None", 0, 0, WeaponType::None, 0, 0, 4, kStatic),
      kColumns.Make("chestBig", "CHEST", 0, 0, 90, {}, {"rewardChestBigDead"}, Element::None, "None", "None", 0, 0, WeaponType::None, 0, 0, 3, kStatic),
      kColumns.Make("strawberry", "STRAWBERRY", 16, 18, 65, {"rewardStrawberryHit1", "rewardStrawberryHit2"}, {}, Element::D, "Center,Center,Left,Skip,Right,Center,Center", "Back,Back,Right,Skip,Back,Back,Left", 2, 30, WeaponType::Melee, 0, 0, 8, kNormal),
      kColumns.Make("dragon", "DRAGON", 16, 44, 86, {"rewardDragonHit1", "rewardDragonHit2"}, {}, Element::B, "Left,Skip,Center,Skip,Left", "Back,Back", 1, 50, WeaponType::Fireball, 0.05f, 3, 7, kNormal),
      kColumns.Make("skeleton", "SKELETON", 15, 24, 30, {"rewardSkeletonHit1", "rewardSkeletonHit2"}, {}, Element::B, "center,center", "back,back", 3, 30, WeaponType::Melee, 0, 0, 10, kNormal),
      kColumns.Make("snake", "SNAKE", 24, 66, 129, {"rewardSnakeHit1", "rewardSnakeHit2"}, {}, Element::D, "right,center,right,center,right", "right,back,right,back,right", 1, 30, WeaponType::Melee, 0, 0, 10, kNormal),
      kColumns.Make("spider", "SPIDER", 21, 33, 52, {"rewardSpiderHit1", "rewardSpiderHit2"}, {}, Element::C, "left,left,left,skip,left,left,center,center", "back,skip,back", 1, 30, WeaponType::Ranged, 0, 4, 9, kNormal),
      kColumns.Make("ghost", "GHOST", 15, 42, 78, {"rewardGhostHit1", "rewardGhostHit2"}, {}, Element::C, "right,right,skip,center,center,center", "back,back,left,back", 2, 30, WeaponType::Melee, 0, 0, 8, kNormal),
      kColumns.Make("eye", "EYE", 24, 27, 98, {"rewardEyeHit1", "rewardEyeHit2"}, {}, Element::D, "center,left,left", "back", 1, 30, WeaponType::Ranged, 0, 3, 7, kNormal),
      kColumns.Make("fishman", "FISHMAN", 23, 36, 45, {"rewardFishmanHit1", "rewardFishmanHit2"}, {}, Element::C, "center,center,center", "back", 2, 30, WeaponType::Melee, 0, 0, 10, kNormal),
      kColumns.Make("leech", "LEECH", 32, 50, 79, {"rewardLeechHit1", "rewardLeechHit2"}, {}, Element::E, "left,skip,center,center,right,skip,center,center", "back,right,back,skip,back,left,back", 3, 30, WeaponType::Melee, 0, 0, 10, kNormal),
      kColumns.Make("mushroomToxic", "TOXIC MUSHROOM", 36, 55, 132, {"rewardMushroomToxicHit1", "rewardMushroomToxicHit2"}, {}, Element::E, "right,right,right,right,right", "back,skip,back", 1, 30, WeaponType::Ranged, 0, 5, 9, kNormal),
      kColumns.Make("salamander", "SALAMANDER", 23, 63, 117, {"rewardSalamanderHit1", "rewardSalamanderHit2"}, {}, Element::F, "left,skip,center,center,center", "back,back", 2, 30, WeaponType::Melee, 0, 0, 8, kNormal),
      kColumns.Make("frog", "FROG", 36, 41, 146, {"rewardFrogHit1", "rewardFrogHit2"}, {}, Element::E, "center,center,left,skip,right,center,center", "back,back,right,skip,back,back,left", 2, 30, WeaponType::Melee, 0, 0, 7, kNormal),
  };
  // clang-format on
  for (const MonsterConfig& row : monsters) _configs.Set(row.Id, row);

  // When the reward table does not exist yet its Init reads this table's Instance, which
  // returns this table: it is registered before Init runs.
  RewardConfigs& rewards = RewardConfigs::Instance();
  // Id, type, type id, amount min and max, weight, healing, chance, sub-type, card.
  // clang-format off
  const RewardConfig rewardRows[] = {
      RewardConfigs::kColumns.Make("rewardMushroomHit1", RewardType::loot, "lootCoin", 4, 6, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardMushroomHit2", RewardType::life, "", 1, 1, 0, 5, 0.1f, "", false),
      RewardConfigs::kColumns.Make("rewardWoodlogHit1", RewardType::loot, "lootCoin", 9, 11, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardWoodlogHit2", RewardType::life, "", 1, 1, 0, 7, 0.15f, "", false),
      RewardConfigs::kColumns.Make("rewardAcornHit1", RewardType::loot, "lootCoin", 19, 21, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardAcornHit2", RewardType::life, "", 1, 1, 0, 12, 0.1f, "", false),
      RewardConfigs::kColumns.Make("rewardDragonHit1", RewardType::loot, "lootCoin", 24, 26, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardDragonHit2", RewardType::life, "", 1, 1, 0, 18, 0.1f, "", false),
      RewardConfigs::kColumns.Make("rewardStrawberryHit1", RewardType::loot, "lootCoin", 20, 25, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardStrawberryHit2", RewardType::life, "", 1, 1, 0, 14, 0.15f, "", false),
      RewardConfigs::kColumns.Make("rewardSkeletonHit1", RewardType::loot, "lootCoin", 6, 9, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardSkeletonHit2", RewardType::life, "", 1, 1, 0, 8, 0.1f, "", false),
      RewardConfigs::kColumns.Make("rewardSnakeHit1", RewardType::loot, "lootCoin", 36, 39, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardSnakeHit2", RewardType::life, "", 1, 1, 0, 27, 0.1f, "", false),
      RewardConfigs::kColumns.Make("rewardGhostHit1", RewardType::loot, "lootCoin", 29, 32, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardGhostHit2", RewardType::life, "", 1, 1, 0, 18, 0.1f, "", false),
      RewardConfigs::kColumns.Make("rewardSpiderHit1", RewardType::loot, "lootCoin", 14, 17, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardSpiderHit2", RewardType::life, "", 1, 1, 0, 11, 0.15f, "", false),
      RewardConfigs::kColumns.Make("rewardEyeHit1", RewardType::loot, "lootCoin", 30, 38, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardEyeHit2", RewardType::life, "", 1, 1, 0, 21, 0.15f, "", false),
      RewardConfigs::kColumns.Make("rewardFishmanHit1", RewardType::loot, "lootCoin", 9, 14, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardFishmanHit2", RewardType::life, "", 1, 1, 0, 11, 0.1f, "", false),
      RewardConfigs::kColumns.Make("rewardLeechHit1", RewardType::loot, "lootCoin", 20, 25, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardLeechHit2", RewardType::life, "", 1, 1, 0, 16, 0.15f, "", false),
      RewardConfigs::kColumns.Make("rewardFrogHit1", RewardType::loot, "lootCoin", 45, 56, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardFrogHit2", RewardType::life, "", 1, 1, 0, 32, 0.15f, "", false),
      RewardConfigs::kColumns.Make("rewardSalamanderHit1", RewardType::loot, "lootCoin", 43, 47, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardSalamanderHit2", RewardType::life, "", 1, 1, 0, 27, 0.1f, "", false),
      RewardConfigs::kColumns.Make("rewardMushroomToxicHit1", RewardType::loot, "lootCoin", 54, 59, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardMushroomToxicHit2", RewardType::life, "", 1, 1, 0, 41, 0.1f, "", false),
      RewardConfigs::kColumns.Make("rewardChestDead1", RewardType::loot, "lootCoin", 0, 0, 0, 0, 1, "", true),
      RewardConfigs::kColumns.Make("rewardChestDead2", RewardType::weapon, "", 1, 1, 0, 0, 1, "", true),
      RewardConfigs::kColumns.Make("rewardChestDead3", RewardType::hero, "", 1, 1, 0, 0, 0.25f, "", true),
      RewardConfigs::kColumns.Make("rewardChestSmallDead", RewardType::loot, "lootCoin", 0, 0, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardChestMediumDead", RewardType::loot, "lootCoin", 0, 0, 0, 0, 1, "", false),
      RewardConfigs::kColumns.Make("rewardChestBigDead", RewardType::loot, "lootCoin", 0, 0, 0, 0, 1, "", false),
  };
  // clang-format on
  for (const RewardConfig& row : rewardRows) rewards.AddConfig(row);
}

// Columns are matched to the same list that builds the rows, so a new Column entry serves both the
// built-in values and the override. The weapon column falls back to Melee, while the built-in
// chests hold None; a file row for a chest therefore has to spell out None to keep it. A new id in
// a reward column changes only the monster's list, and no reward row is made for it here.
void MonsterConfigs::LoadFromCSV(const CSVFile& file) {
  // No options are passed, unlike in the loot and mission tables, which turn reportUnknown off. A
  // misspelled monster id in the file is thus reported here, where those tables would pass over it
  // in silence.
  OverwriteColumns(file, _configs, kColumns);
}

// Joins the items in their order and keeps "no items" apart from "only empty items". For example
// {"a", "b"} gives "a,b", {"", "a"} gives "a", {"a", ""} gives "a,", {""} gives an empty text and
// {} gives no value. The items aren't escaped, so one that holds a comma can't be told from two
// items afterwards.
std::optional<std::string> MonsterConfigs::ListToString(const std::vector<std::string>& items) {
  // Starts without a value, not as an empty text; the first pass of the loop gives it one, even
  // when that item is empty.
  std::optional<std::string> text;
  for (const std::string& item : items) {
    // The test asks whether the text has content, not whether this is the first item, which is why
    // leading empty items add no comma. Once there is content, an empty item does get one: {"a",
    // "", "b"} becomes "a,,b".
    if (text && !text->empty()) *text += ",";
    // value_or turns the missing value of the first pass into an empty text, so the item can be
    // appended without a separate branch. Later passes copy the text built so far, comma included,
    // and add the item to it.
    text = text.value_or("") + item;
  }
  // Callers have to check for a value before they read the text, because the loop doesn't run for
  // an empty list.
  return text;
}
