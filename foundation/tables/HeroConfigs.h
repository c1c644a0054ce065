/*
 * Gives access to the hero rows by id or as a whole; Init has to run first, as it stores the
 * built-in row.
 */
#pragma once

#include <string_view>
#include <vector>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"
#include "foundation/tables/HeroConfig.h"

// The heroes the player can lead; built in: "hero00".
class HeroConfigs final : public Configs<HeroConfigs> {
 public:
  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Hero; }
  void LoadFromCSV(const CSVFile& file) override;

  // Null when the id is unknown.
  const HeroConfig* GetConfig(std::string_view id) const { return _configs.Find(id); }
  std::vector<const HeroConfig*> GetConfigs() const { return _configs.Rows(); }
  // Null as well until Init has stored "hero00".
  const HeroConfig* GetDefaultConfig() const { return GetConfig("hero00"); }

 private:
  ConfigTable<HeroConfig> _configs;
};
