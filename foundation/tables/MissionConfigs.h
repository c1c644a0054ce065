#pragma once

#include <string_view>
#include <vector>

#include "foundation/ConfigColumns.h"
#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/MissionConfig.h"

// The mission definitions. It has no rows of its own: the world table adds its unlock missions.
class MissionConfigs final : public Configs<MissionConfigs> {
 public:
  // The mission columns, shared with the tables that add mission rows; the override reads them
  // in this order.
  // clang-format off
  static constexpr auto kColumns = Columns<MissionConfig>(
      Column("Id", &MissionConfig::Id, column::Key{}),
      Column("MissionType", &MissionConfig::MissionType, column::Enum<::MissionType>{&ParseMissionType, ::MissionType::None}),
      Column("Objective", &MissionConfig::Objective, column::Float{.min = 0}),
      Column("ParamStr1", &MissionConfig::ParamStr1, column::Text{}),
      Column("ParamStr2", &MissionConfig::ParamStr2, column::Text{}),
      Column("ParamInt1", &MissionConfig::ParamInt1, column::Int{}));
  // clang-format on

  ::ConfigType ConfigType() const override { return ::ConfigType::Mission; }
  // Known ids take every column; unknown ids are skipped silently.
  void LoadFromCSV(const CSVFile& file) override;

  // The row, or MissionConfig::Invalid for an empty or unknown id; never null.
  const MissionConfig& GetConfig(std::string_view id) const;
  // Stores row under its Id; a row of an id already held replaces that row's values in place.
  void AddConfig(const MissionConfig& row) { _configs.Set(row.Id, row); }
  std::vector<const MissionConfig*> GetConfigs() const { return _configs.Rows(); }

 private:
  ConfigTable<MissionConfig> _configs;
};
