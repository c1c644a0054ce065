#include "foundation/tables/AppConfigs.h"

void AppConfigs::Init() {
  if (!AttachToConfigs()) return;
  _configs.Set("UseGameBackend", "TRUE");
}

void AppConfigs::LoadFromCSV(const CSVFile& file) {
  for (int i = 0; i < file.EntriesCount(); ++i) {
    const std::string key = file.GetString(i, "Key", "");
    std::string* value = key.empty() ? nullptr : _configs.Find(key);
    if (!value) {
      engine::Log::Warning("[" + ToString(ConfigType()) + "] failed to overwrite " + key);
      continue;
    }
    *value = file.GetString(i, "Value", "");
  }
}

std::optional<std::string> AppConfigs::GetString(std::string_view key) const {
  const std::string* value = _configs.Find(key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}
