#pragma once

#include <string_view>
#include <vector>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/LootConfig.h"

// The loot kinds: coins, rubies, lives, chest keys and battle bombs.
class LootConfigs final : public Configs<LootConfigs> {
 public:
  static constexpr const char* LOOT_COIN = "lootCoin";
  static constexpr const char* LOOT_RUBY = "lootRuby";
  static constexpr const char* LOOT_LIFE = "lootLife";
  static constexpr const char* LOOT_KEY = "lootKey";
  static constexpr const char* LOOT_ITEM_BOMB = "lootItemBomb";
  // Ids without a row: never used, and the card markers of the loot drops.
  static constexpr const char* LOOT_SAPPHIRE = "lootSapphire";
  static constexpr const char* LOOT_WEAPON = "lootWeapon";
  static constexpr const char* LOOT_HERO = "lootHero";

  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Loot; }
  // Known ids take "Title", "LootType" and "MaxCapacity"; unknown ids are skipped silently.
  void LoadFromCSV(const CSVFile& file) override;

  // The kind, or null for an empty or unknown id.
  const LootConfig* GetConfig(std::string_view id) const;
  std::vector<const LootConfig*> GetConfigs() const { return _configs.Rows(); }

 private:
  ConfigTable<LootConfig> _configs;
};
