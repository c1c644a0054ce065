/*
 * Holds application settings as text under string keys: Init stores the built-in row, LoadFromCSV
 * overwrites the values, and readers look up the result.
 */
#include "foundation/tables/AppConfigs.h"

void AppConfigs::Init() {
  if (!AttachToConfigs()) return;
  _configs.Set("UseGameBackend", "TRUE");
}

void AppConfigs::LoadFromCSV(const CSVFile& file) {
  OverwriteRows(
      file, [this](const std::string& key) { return _configs.Find(key); },
      [&file](int line, std::string& value, const std::string&) {
        value = file.GetString(line, "Value", "");
      },
      {.keyColumn = "Key"});
}

std::optional<std::string> AppConfigs::GetString(std::string_view key) const {
  const std::string* value = _configs.Find(key);
  // Copies the text, so the caller's value doesn't depend on the table.
  return value ? std::optional<std::string>(*value) : std::nullopt;
}
