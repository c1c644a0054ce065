#pragma once
#include <string_view>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/LootConfig.h"
// Stand-in until the tables branch lands; replaced by its table at the merge.
class LootConfigs final : public Configs<LootConfigs> {
 public:
  static constexpr const char* LOOT_COIN = "lootCoin";
  static constexpr const char* LOOT_RUBY = "lootRuby";
  static constexpr const char* LOOT_LIFE = "lootLife";
  static constexpr const char* LOOT_KEY = "lootKey";
  static constexpr const char* LOOT_ITEM_BOMB = "lootItemBomb";
  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Loot; }
  const LootConfig* GetConfig(std::string_view id) const { return _configs.Find(id); }

 private:
  ConfigTable<LootConfig> _configs;
};
