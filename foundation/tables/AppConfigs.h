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

  // The value of key as T: bool (true or false in any letter case), int or long long (a whole
  // number), float or double ("." as decimal point, an exponent allowed), std::string (as it
  // is); white space around a number or flag is allowed. When the table lacks key, or its text
  // does not convert, a warning and defaultValue.
  template <class T>
  T GetValue(std::string_view key, T defaultValue) const {
    const std::string* text = _configs.Find(key);
    if (!text) {
      engine::Log::Warning("AppConfigs can't find key: " + std::string(key));
      return defaultValue;
    }
    T value{};
    if (const std::string error = Convert(*text, value); !error.empty()) {
      engine::Log::Warning("AppConfigs failed to convert " + std::string(key) +
                           ", error: " + error);
      return defaultValue;
    }
    return value;
  }

 private:
  // Empty when the text converts, else why not.
  static std::string Convert(std::string_view text, bool& out);
  static std::string Convert(std::string_view text, int& out);
  static std::string Convert(std::string_view text, long long& out);
  static std::string Convert(std::string_view text, float& out);
  static std::string Convert(std::string_view text, double& out);
  static std::string Convert(std::string_view text, std::string& out);

  ConfigTable<std::string> _configs;
};
