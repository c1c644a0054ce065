#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/ConfigTable.h"
#include "foundation/Configs.h"

// Application keys with text values; built in: "UseGameBackend" = "TRUE".
class AppConfigs final : public Configs<AppConfigs> {
 public:
  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::App; }
  // Rows by "Key": a known key takes the row's "Value"; an unknown one is reported.
  void LoadFromCSV(const CSVFile& file) override;

  // The value of key, or none.
  std::optional<std::string> GetString(std::string_view key) const;

 private:
  ConfigTable<std::string> _configs;
};
