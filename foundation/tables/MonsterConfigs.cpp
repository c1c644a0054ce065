#include "foundation/tables/MonsterConfigs.h"

#include <initializer_list>

#include "foundation/tables/RewardConfigs.h"

namespace {

struct MonsterRow {
  const char* id;
  const char* name;
  int damageMin, damageMax, hp;
  MonsterType type;
  Element element;
  WeaponType weapon;
  float missRate;
  int attackEachRoundCount, lifeDurationRoundCount, attackAttemptCountMax, tokenValue;
  std::initializer_list<const char*> rewardIdHit, rewardIdDead;
  const char* movePatternForward;
  const char* movePatternBackward;
};

// id, name, damage min and max, HP, type, element, weapon, miss rate, attack every n rounds,
// life in rounds, attack attempts max, token value; hit and death rewards; forward and backward
// steps.
const MonsterRow kMonsters[] = {
    {"mushroom",
     "MAGIC MUSHROOM",
     10,
     16,
     20,
     MonsterType::monsterNormal,
     Element::A,
     WeaponType::Melee,
     0,
     0,
     10,
     3,
     10,
     {"rewardMushroomHit1", "rewardMushroomHit2"},
     {},
     "Center",
     "Back"},
    {"woodlog",
     "WOODLOG",
     14,
     22,
     35,
     MonsterType::monsterNormal,
     Element::A,
     WeaponType::Melee,
     0,
     0,
     10,
     3,
     20,
     {"rewardWoodlogHit1", "rewardWoodlogHit2"},
     {},
     "Right,Right,Right,Skip,Center,Center",
     "Back,Back"},
    {"acorn",
     "ACORN",
     10,
     28,
     52,
     MonsterType::monsterNormal,
     Element::A,
     WeaponType::Melee,
     0,
     0,
     9,
     2,
     40,
     {"rewardAcornHit1", "rewardAcornHit2"},
     {},
     "Left,Skip,Center,Center,Center",
     "Back,Back"},
    {"chest",
     "CHEST",
     0,
     0,
     15,
     MonsterType::monsterStatic,
     Element::None,
     WeaponType::None,
     0,
     0,
     7,
     0,
     0,
     {},
     {"rewardChestDead1", "rewardChestDead2", "rewardChestDead3"},
     "None",
     "None"},
    {"chestLocked",
     "CHEST",
     0,
     0,
     1,
     MonsterType::monsterStatic,
     Element::None,
     WeaponType::None,
     0,
     0,
     7,
     0,
     0,
     {},
     {},
     "None",
     "None"},
    {"chestPub",
     "CHEST",
     0,
     0,
     1,
     MonsterType::monsterStatic,
     Element::None,
     WeaponType::None,
     0,
     0,
     0,
     0,
     0,
     {},
     {"rewardChestSmallDead"},
     "None",
     "None"},
    {"chestSmall",
     "CHEST",
     0,
     0,
     30,
     MonsterType::monsterStatic,
     Element::None,
     WeaponType::None,
     0,
     0,
     4,
     0,
     0,
     {},
     {"rewardChestSmallDead"},
     "None",
     "None"},
    {"chestMedium",
     "CHEST",
     0,
     0,
     50,
     MonsterType::monsterStatic,
     Element::None,
     WeaponType::None,
     0,
     0,
     4,
     0,
     0,
     {},
     {"rewardChestMediumDead"},
     "None",
     "None"},
    {"chestBig",
     "CHEST",
     0,
     0,
     90,
     MonsterType::monsterStatic,
     Element::None,
     WeaponType::None,
     0,
     0,
     3,
     0,
     0,
     {},
     {"rewardChestBigDead"},
     "None",
     "None"},
    {"strawberry",
     "STRAWBERRY",
     16,
     18,
     65,
     MonsterType::monsterNormal,
     Element::D,
     WeaponType::Melee,
     0,
     0,
     8,
     2,
     30,
     {"rewardStrawberryHit1", "rewardStrawberryHit2"},
     {},
     "Center,Center,Left,Skip,Right,Center,Center",
     "Back,Back,Right,Skip,Back,Back,Left"},
    {"dragon",
     "DRAGON",
     16,
     44,
     86,
     MonsterType::monsterNormal,
     Element::B,
     WeaponType::Fireball,
     0.05f,
     3,
     7,
     1,
     50,
     {"rewardDragonHit1", "rewardDragonHit2"},
     {},
     "Left,Skip,Center,Skip,Left",
     "Back,Back"},
    {"skeleton",
     "SKELETON",
     15,
     24,
     30,
     MonsterType::monsterNormal,
     Element::B,
     WeaponType::Melee,
     0,
     0,
     10,
     3,
     30,
     {"rewardSkeletonHit1", "rewardSkeletonHit2"},
     {},
     "center,center",
     "back,back"},
    {"snake",
     "SNAKE",
     24,
     66,
     129,
     MonsterType::monsterNormal,
     Element::D,
     WeaponType::Melee,
     0,
     0,
     10,
     1,
     30,
     {"rewardSnakeHit1", "rewardSnakeHit2"},
     {},
     "right,center,right,center,right",
     "right,back,right,back,right"},
    {"spider",
     "SPIDER",
     21,
     33,
     52,
     MonsterType::monsterNormal,
     Element::C,
     WeaponType::Ranged,
     0,
     4,
     9,
     1,
     30,
     {"rewardSpiderHit1", "rewardSpiderHit2"},
     {},
     "left,left,left,skip,left,left,center,center",
     "back,skip,back"},
    {"ghost",
     "GHOST",
     15,
     42,
     78,
     MonsterType::monsterNormal,
     Element::C,
     WeaponType::Melee,
     0,
     0,
     8,
     2,
     30,
     {"rewardGhostHit1", "rewardGhostHit2"},
     {},
     "right,right,skip,center,center,center",
     "back,back,left,back"},
    {"eye",
     "EYE",
     24,
     27,
     98,
     MonsterType::monsterNormal,
     Element::D,
     WeaponType::Ranged,
     0,
     3,
     7,
     1,
     30,
     {"rewardEyeHit1", "rewardEyeHit2"},
     {},
     "center,left,left",
     "back"},
    {"fishman",
     "FISHMAN",
     23,
     36,
     45,
     MonsterType::monsterNormal,
     Element::C,
     WeaponType::Melee,
     0,
     0,
     10,
     2,
     30,
     {"rewardFishmanHit1", "rewardFishmanHit2"},
     {},
     "center,center,center",
     "back"},
    {"leech",
     "LEECH",
     32,
     50,
     79,
     MonsterType::monsterNormal,
     Element::E,
     WeaponType::Melee,
     0,
     0,
     10,
     3,
     30,
     {"rewardLeechHit1", "rewardLeechHit2"},
     {},
     "left,skip,center,center,right,skip,center,center",
     "back,right,back,skip,back,left,back"},
    {"mushroomToxic",
     "TOXIC MUSHROOM",
     36,
     55,
     132,
     MonsterType::monsterNormal,
     Element::E,
     WeaponType::Ranged,
     0,
     5,
     9,
     1,
     30,
     {"rewardMushroomToxicHit1", "rewardMushroomToxicHit2"},
     {},
     "right,right,right,right,right",
     "back,skip,back"},
    {"salamander",
     "SALAMANDER",
     23,
     63,
     117,
     MonsterType::monsterNormal,
     Element::F,
     WeaponType::Melee,
     0,
     0,
     8,
     2,
     30,
     {"rewardSalamanderHit1", "rewardSalamanderHit2"},
     {},
     "left,skip,center,center,center",
     "back,back"},
    {"frog",
     "FROG",
     36,
     41,
     146,
     MonsterType::monsterNormal,
     Element::E,
     WeaponType::Melee,
     0,
     0,
     7,
     2,
     30,
     {"rewardFrogHit1", "rewardFrogHit2"},
     {},
     "center,center,left,skip,right,center,center",
     "back,back,right,skip,back,back,left"},
};

struct RewardRow {
  const char* id;
  RewardType type;
  const char* typeId;
  int amountMin, amountMax;
  float percentage;
  int paramInt1;
  bool isCard;
};

// id, type, type id, amount min and max, chance, healing, card.
const RewardRow kRewards[] = {
    {"rewardMushroomHit1", RewardType::loot, "lootCoin", 4, 6, 1, 0, false},
    {"rewardMushroomHit2", RewardType::life, "", 1, 1, 0.1f, 5, false},
    {"rewardWoodlogHit1", RewardType::loot, "lootCoin", 9, 11, 1, 0, false},
    {"rewardWoodlogHit2", RewardType::life, "", 1, 1, 0.15f, 7, false},
    {"rewardAcornHit1", RewardType::loot, "lootCoin", 19, 21, 1, 0, false},
    {"rewardAcornHit2", RewardType::life, "", 1, 1, 0.1f, 12, false},
    {"rewardDragonHit1", RewardType::loot, "lootCoin", 24, 26, 1, 0, false},
    {"rewardDragonHit2", RewardType::life, "", 1, 1, 0.1f, 18, false},
    {"rewardStrawberryHit1", RewardType::loot, "lootCoin", 20, 25, 1, 0, false},
    {"rewardStrawberryHit2", RewardType::life, "", 1, 1, 0.15f, 14, false},
    {"rewardSkeletonHit1", RewardType::loot, "lootCoin", 6, 9, 1, 0, false},
    {"rewardSkeletonHit2", RewardType::life, "", 1, 1, 0.1f, 8, false},
    {"rewardSnakeHit1", RewardType::loot, "lootCoin", 36, 39, 1, 0, false},
    {"rewardSnakeHit2", RewardType::life, "", 1, 1, 0.1f, 27, false},
    {"rewardGhostHit1", RewardType::loot, "lootCoin", 29, 32, 1, 0, false},
    {"rewardGhostHit2", RewardType::life, "", 1, 1, 0.1f, 18, false},
    {"rewardSpiderHit1", RewardType::loot, "lootCoin", 14, 17, 1, 0, false},
    {"rewardSpiderHit2", RewardType::life, "", 1, 1, 0.15f, 11, false},
    {"rewardEyeHit1", RewardType::loot, "lootCoin", 30, 38, 1, 0, false},
    {"rewardEyeHit2", RewardType::life, "", 1, 1, 0.15f, 21, false},
    {"rewardFishmanHit1", RewardType::loot, "lootCoin", 9, 14, 1, 0, false},
    {"rewardFishmanHit2", RewardType::life, "", 1, 1, 0.1f, 11, false},
    {"rewardLeechHit1", RewardType::loot, "lootCoin", 20, 25, 1, 0, false},
    {"rewardLeechHit2", RewardType::life, "", 1, 1, 0.15f, 16, false},
    {"rewardFrogHit1", RewardType::loot, "lootCoin", 45, 56, 1, 0, false},
    {"rewardFrogHit2", RewardType::life, "", 1, 1, 0.15f, 32, false},
    {"rewardSalamanderHit1", RewardType::loot, "lootCoin", 43, 47, 1, 0, false},
    {"rewardSalamanderHit2", RewardType::life, "", 1, 1, 0.1f, 27, false},
    {"rewardMushroomToxicHit1", RewardType::loot, "lootCoin", 54, 59, 1, 0, false},
    {"rewardMushroomToxicHit2", RewardType::life, "", 1, 1, 0.1f, 41, false},
    {"rewardChestDead1", RewardType::loot, "lootCoin", 0, 0, 1, 0, true},
    {"rewardChestDead2", RewardType::weapon, "", 1, 1, 1, 0, true},
    {"rewardChestDead3", RewardType::hero, "", 1, 1, 0.25f, 0, true},
    {"rewardChestSmallDead", RewardType::loot, "lootCoin", 0, 0, 1, 0, false},
    {"rewardChestMediumDead", RewardType::loot, "lootCoin", 0, 0, 1, 0, false},
    {"rewardChestBigDead", RewardType::loot, "lootCoin", 0, 0, 1, 0, false},
};

}  // namespace

void MonsterConfigs::Init() {
  if (!AttachToConfigs()) return;
  for (const MonsterRow& m : kMonsters) {
    MonsterConfig row;
    row.Id = m.id;
    row.Name = m.name;
    row.DamageMin = m.damageMin;
    row.DamageMax = m.damageMax;
    row.HP = m.hp;
    row.MonsterType = m.type;
    row.RewardIdHit.assign(m.rewardIdHit.begin(), m.rewardIdHit.end());
    row.RewardIdDead.assign(m.rewardIdDead.begin(), m.rewardIdDead.end());
    row.Element = m.element;
    row.MovePatternForward = m.movePatternForward;
    row.MovePatternBackward = m.movePatternBackward;
    row.TokenValue = m.tokenValue;
    row.WeaponType = m.weapon;
    row.MissRate = m.missRate;
    row.AttackEachRoundCount = m.attackEachRoundCount;
    row.LifeDurationRoundCount = m.lifeDurationRoundCount;
    row.AttackAttemptCountMax = m.attackAttemptCountMax;
    const std::string id = row.Id;  // not row.Id itself: row is moved from in the same call
    _configs.Set(id, std::move(row));
  }
  // When the reward table does not exist yet its Init reads this table's Instance, which
  // returns this table: it is registered before Init runs.
  RewardConfigs& rewards = RewardConfigs::Instance();
  for (const RewardRow& r : kRewards) {
    RewardConfig row;
    row.Id = r.id;
    row.RewardType = r.type;
    row.RewardTypeId = r.typeId;
    row.AmountMin = r.amountMin;
    row.AmountMax = r.amountMax;
    row.Percentage = r.percentage;
    row.ParamInt1 = r.paramInt1;
    row.IsCard = r.isCard;
    rewards.AddConfig(row);
  }
}

void MonsterConfigs::LoadFromCSV(const CSVFile& file) {
  for (int i = 0; i < file.EntriesCount(); ++i) {
    const std::string id = file.GetString(i, "Id", "");
    MonsterConfig* row = id.empty() ? nullptr : _configs.Find(id);
    if (!row) {
      engine::Log::Warning("[" + ToString(ConfigType()) + "] failed to overwrite " + id);
      continue;
    }
    row->Name = file.GetString(i, "Name", "");
    row->DamageMin = file.GetInt(i, "DamageMin", 0);
    row->DamageMax = file.GetInt(i, "DamageMax", 0);
    row->HP = file.GetInt(i, "HP", 0);
    row->RewardIdHit = file.GetListString(i, "RewardIdHit");
    row->RewardIdDead = file.GetListString(i, "RewardIdDead");
    row->Element = ParseElement(file.GetString(i, "Element", ""), ::Element::None);
    row->MovePatternForward = file.GetString(i, "MovePatternForward", "");
    row->MovePatternBackward = file.GetString(i, "MovePatternBackward", "");
    row->AttackAttemptCountMax = file.GetInt(i, "AttackAttemptCountMax", 0);
    row->TokenValue = file.GetInt(i, "TokenValue", 0);
    row->WeaponType = ParseWeaponType(file.GetString(i, "WeaponType", ""), ::WeaponType::Melee);
    row->MissRate = file.GetFloat(i, "MissRate", 0);
    row->AttackEachRoundCount = file.GetInt(i, "AttackEachRoundCount", 0);
    row->LifeDurationRoundCount = file.GetInt(i, "LifeDurationRoundCount", 0);
  }
}

std::optional<std::string> MonsterConfigs::ListToString(const std::vector<std::string>& items) {
  std::optional<std::string> text;
  for (const std::string& item : items) {
    if (text && !text->empty()) *text += ",";
    text = text.value_or("") + item;
  }
  return text;
}
