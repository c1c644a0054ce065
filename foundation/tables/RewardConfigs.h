#pragma once

#include <string_view>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/RewardConfig.h"

// The reward table. Its rows come from several tables and managers, all through AddConfig;
// Init makes sure the monster table exists, since that one adds the hit and death rows.
class RewardConfigs final : public Configs<RewardConfigs> {
 public:
  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Reward; }

  // Stores row under its Id; a row of an id already held replaces that row's values in place.
  void AddConfig(const RewardConfig& row);
  // The row, or null for an empty or unknown id.
  const RewardConfig* GetConfig(std::string_view id) const;
  const ConfigTable<RewardConfig>& configs() const { return _configs; }

 private:
  ConfigTable<RewardConfig> _configs;
};
