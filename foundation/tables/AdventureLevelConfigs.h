#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/AdventureLevelConfig.h"

// The 45 built-in levels: worlds "w00" to "w02", 15 each, one wave each, in table order.
class AdventureLevelConfigs final : public Configs<AdventureLevelConfigs> {
 public:
  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Level; }
  // Logs each row it would override; changes nothing.
  void LoadFromCSV(const CSVFile& file) override;

  const AdventureLevelConfig* GetConfig(std::string_view id) const { return _configs.Find(id); }
  const AdventureLevelConfig* GetDefaultConfig() const { return GetConfig("w00L00"); }
  std::vector<const AdventureLevelConfig*> GetConfigs(std::string_view worldId) const;
  // The world's level at levelIndex, the index capped at the whole table's last position (not
  // the world's); null when none matches.
  const AdventureLevelConfig* GetConfigByIndex(std::string_view worldId, int levelIndex) const;
  // Distinct monster ids of the world's waves in table order, zero-weight entries included.
  std::vector<std::string> GetMonsterIds(std::string_view worldId) const;
  // The first wave's boost of each of the world's levels with Index <= levelIndexMax.
  std::vector<float> GetMonsterBoosts(std::string_view worldId, int levelIndexMax) const;

  const ConfigTable<AdventureLevelConfig>& configs() const { return _configs; }

 private:
  ConfigTable<AdventureLevelConfig> _configs;
};
