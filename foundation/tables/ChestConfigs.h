#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/ChestConfig.h"

// The shop's chests: the timed free chest and two premium chests. Building them also adds their
// reward rows to the reward table.
class ChestConfigs final : public Configs<ChestConfigs> {
 public:
  static constexpr const char* CHEST_TIMEDFREE_ID = "chestTimedFree";
  static constexpr const char* CHEST_PREMIUM_ID1 = "chestPremium1";
  static constexpr const char* CHEST_PREMIUM_ID2 = "chestPremium2";
  // "reward", the chest id with its first letter raised, and a suffix.
  static const std::string REWARD_CHEST_TIMEDFREE_ID1;
  static const std::string REWARD_CHEST_TIMEDFREE_ID2;
  static const std::string REWARD_CHEST_TIMEDFREE_ID3;
  static const std::string REWARD_CHEST_PREMIUM1_ID1;
  static const std::string REWARD_CHEST_PREMIUM1_ID2A;
  static const std::string REWARD_CHEST_PREMIUM1_ID2B;
  static const std::string REWARD_CHEST_PREMIUM1_ID2C;
  static const std::string REWARD_CHEST_PREMIUM1_ID3;
  static const std::string REWARD_CHEST_PREMIUM2_ID1;
  static const std::string REWARD_CHEST_PREMIUM2_ID2A;
  static const std::string REWARD_CHEST_PREMIUM2_ID2B;
  static const std::string REWARD_CHEST_PREMIUM2_ID2C;
  static const std::string REWARD_CHEST_PREMIUM2_ID3;

  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Chest; }
  // Known ids take "ChestType"; unknown ids are reported.
  void LoadFromCSV(const CSVFile& file) override;

  // The row, or ChestConfig::Invalid for an empty or unknown id; never null.
  const ChestConfig& GetConfig(std::string_view id) const;
  // Stores row under its Id; a row of an id already held replaces that row's values in place.
  void AddConfig(const ChestConfig& row) { _configs.Set(row.Id, row); }
  std::vector<const ChestConfig*> GetConfigs() const { return _configs.Rows(); }

 private:
  ConfigTable<ChestConfig> _configs;
};
