#pragma once

#include <string_view>
#include <vector>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/MuseumConfig.h"

// The museum cards by world: "w00", "w01", "w02", five monster kinds each.
class MuseumConfigs final : public Configs<MuseumConfigs> {
 public:
  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Museum; }
  // Changes nothing: an "Id" that is not a world of the table is reported.
  void LoadFromCSV(const CSVFile& file) override;

  // The cards of each world, worlds in table order.
  const ConfigTable<std::vector<MuseumConfig>>& GetConfigs() const { return _configs; }
  // The world's cards; an empty list for an empty or unknown id.
  const std::vector<MuseumConfig>& GetConfigByWorldId(std::string_view worldId) const;

 private:
  ConfigTable<std::vector<MuseumConfig>> _configs;
};
