#pragma once

#include <string_view>
#include <vector>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/WeaponConfig.h"

// The nine weapon kinds, three per world.
class WeaponConfigs final : public Configs<WeaponConfigs> {
 public:
  static constexpr const char* IRONGLOVE_ID = "weapon04";
  static constexpr const char* KUNAI_ID = "weapon09";  // attacks in its own way
  // The item inventory's bomb; the table has no row for it.
  static constexpr const char* BOMB_ID = "weapon04Bomb";

  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Weapon; }
  // Known ids take every column but "WorldId" and "CanCounterGhost"; unknown ids are reported.
  void LoadFromCSV(const CSVFile& file) override;

  // The row, or null.
  const WeaponConfig* GetConfig(std::string_view id) const { return _configs.Find(id); }
  std::vector<const WeaponConfig*> GetConfigs() const { return _configs.Rows(); }
  // The rows of exactly that range, in table order (Invalid, having no rows, gives none).
  std::vector<const WeaponConfig*> GetConfigs(WeaponRangeType range) const;
  const WeaponConfig* GetDefaultConfig() const { return GetConfig("weapon01"); }
  // "weapon01", "weapon02", "weapon03" for Short, Medium, Long; the default row otherwise.
  const WeaponConfig* GetDefaultConfigForRange(WeaponRangeType range) const;

 private:
  ConfigTable<WeaponConfig> _configs;
};
