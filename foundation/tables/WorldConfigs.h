#pragma once

#include <string_view>
#include <vector>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/WorldConfig.h"

// The three worlds. Building them also adds their unlock missions to the mission table. The
// table keeps the base override, which ignores table texts.
class WorldConfigs final : public Configs<WorldConfigs> {
 public:
  static constexpr const char* DefaultWorldId = "w00";

  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::World; }

  // The row, or WorldConfig::Invalid; never null.
  const WorldConfig& GetConfig(std::string_view id) const;
  std::vector<const WorldConfig*> GetAllConfigs() const { return _configs.Rows(); }
  // The first row, in table order, whose Index follows that of id's row (an unknown id counts
  // as Index 0); WorldConfig::Invalid after the last world.
  const WorldConfig& GetNextWorld(std::string_view id) const;

 private:
  ConfigTable<WorldConfig> _configs;
};
