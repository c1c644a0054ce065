#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/MonsterConfig.h"

// The 21 monster and chest kinds. Building them also adds the reward rows they name (hit coins,
// healing drops, chest contents) to the reward table.
class MonsterConfigs final : public Configs<MonsterConfigs> {
 public:
  static constexpr const char* MONSTER_CHEST = "chest";
  static constexpr const char* MONSTER_CHEST_LOCKED = "chestLocked";
  static constexpr const char* MONSTER_CHEST_SMALL = "chestSmall";
  static constexpr const char* MONSTER_CHEST_MEDIUM = "chestMedium";
  static constexpr const char* MONSTER_CHEST_BIG = "chestBig";
  static constexpr const char* MONSTER_CHEST_PUB = "chestPub";
  static constexpr const char* MONSTER_MUSHROOM = "mushroom";
  static constexpr const char* MONSTER_WOODLOG = "woodlog";
  static constexpr const char* MONSTER_ACORN = "acorn";
  static constexpr const char* MONSTER_STRAWBERRY = "strawberry";
  static constexpr const char* MONSTER_DRAGON = "dragon";
  static constexpr const char* MONSTER_SKELETON = "skeleton";
  static constexpr const char* MONSTER_SNAKE = "snake";
  static constexpr const char* MONSTER_GHOST = "ghost";
  static constexpr const char* MONSTER_SPIDER = "spider";
  static constexpr const char* MONSTER_EYE = "eye";
  static constexpr const char* MONSTER_FISHMAN = "fishman";
  static constexpr const char* MONSTER_LEECH = "leech";
  static constexpr const char* MONSTER_MUSHROOM_TOXIC = "mushroomToxic";
  static constexpr const char* MONSTER_SALAMANDER = "salamander";
  static constexpr const char* MONSTER_FROG = "frog";
  static constexpr const char* MONSTER_CHEST_REWARD1 = "rewardChestDead1";
  static constexpr const char* MONSTER_CHEST_REWARD2 = "rewardChestDead2";
  static constexpr const char* MONSTER_CHEST_REWARD3 = "rewardChestDead3";
  static constexpr const char* MONSTER_CHEST_SMALL_REWARD = "rewardChestSmallDead";
  static constexpr const char* MONSTER_CHEST_MEDIUM_REWARD = "rewardChestMediumDead";
  static constexpr const char* MONSTER_CHEST_BIG_REWARD = "rewardChestBigDead";

  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Monster; }
  // Overwrites known rows field by field (an empty cell gives the getter's default); unknown
  // ids are reported and skipped; rows are never added and reward rows never touched.
  void LoadFromCSV(const CSVFile& file) override;

  // The row, or null.
  const MonsterConfig* GetConfig(std::string_view id) const { return _configs.Find(id); }
  const ConfigTable<MonsterConfig>& configs() const { return _configs; }

  // Joined by ","; leading empty items leave no comma; an empty list gives none.
  static std::optional<std::string> ListToString(const std::vector<std::string>& items);

 private:
  ConfigTable<MonsterConfig> _configs;
};
