/*
 * Overwrites mission rows from a CSV and finds them by id, with a shared invalid row as fallback.
 */
#include "foundation/tables/MissionConfigs.h"

void MissionConfigs::LoadFromCSV(const CSVFile& file) {
  OverwriteColumns(file, _configs, kColumns, {.reportUnknown = false});
}

const MissionConfig& MissionConfigs::GetConfig(std::string_view id) const {
  const MissionConfig* row = id.empty() ? nullptr : _configs.Find(id);
  return row ? *row : MissionConfig::Invalid;
}
