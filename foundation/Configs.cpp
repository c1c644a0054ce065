/*
 * Default override path of a table: parsed text reaches LoadFromCSV, which here just warns.
 */
#include "foundation/Configs.h"

void ConfigsBase::LoadFromCSV(const CSVFile& /*file*/) {
  engine::Log::Warning(ToString(ConfigType()) + " update ignored...");
}

void ConfigsBase::LoadFromText(std::string_view data) {
  CSVFile file(data);
  if (file.IsValid()) LoadFromCSV(file);
}
