#pragma once

#include <string_view>

#include "foundation/ConfigColumns.h"
#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/RewardConfig.h"

// The reward table. Its rows come from several tables and managers, all through AddConfig;
// Init makes sure the monster table exists, since that one adds the hit and death rows, and adds
// one row per product of the shop catalogue.
class RewardConfigs final : public Configs<RewardConfigs> {
 public:
  // The reward columns, shared by every table that adds reward rows. The override reads them in
  // this order; the sub-type and the card flag are built in only.
  // clang-format off
  static constexpr auto kColumns = Columns<RewardConfig>(
      Column("Id", &RewardConfig::Id, column::Key{}),
      Column("RewardType", &RewardConfig::RewardType, column::Enum<::RewardType>{&ParseRewardType, ::RewardType::loot}),
      Column("RewardTypeId", &RewardConfig::RewardTypeId, column::Text{}),
      Column("AmountMin", &RewardConfig::AmountMin, column::Int{.min = 0}),
      Column("AmountMax", &RewardConfig::AmountMax, column::Int{.min = 0}),
      Column("Weight", &RewardConfig::Weight, column::Int{.min = 0}),
      Column("ParamInt1", &RewardConfig::ParamInt1, column::Int{.min = 0}),
      Column("Percentage", &RewardConfig::Percentage, column::Float{.min = 0, .max = 1}),
      Column("RewardSubTypeId", &RewardConfig::RewardSubTypeId, column::Kept{}),
      Column("IsCard", &RewardConfig::IsCard, column::Kept{}));
  // clang-format on

  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Reward; }
  // Known ids take every column but the sub-type and the card flag; unknown ids are reported.
  void LoadFromCSV(const CSVFile& file) override;

  // Stores row under its Id; a row of an id already held replaces that row's values in place.
  void AddConfig(const RewardConfig& row);
  // The row, or null for an empty or unknown id.
  const RewardConfig* GetConfig(std::string_view id) const;
  const ConfigTable<RewardConfig>& configs() const { return _configs; }

 private:
  ConfigTable<RewardConfig> _configs;
};
