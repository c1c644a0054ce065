#include "foundation/tables/HeroConfigs.h"

void HeroConfigs::Init() {
  if (!AttachToConfigs()) return;
  _configs.Set("hero00", HeroConfig{"hero00", "THEOBALD", 60, 100, 0.08f});
}

void HeroConfigs::LoadFromCSV(const CSVFile& file) {
  for (int i = 0; i < file.EntriesCount(); ++i) {
    const std::string id = file.GetString(i, "Id", "");
    HeroConfig* row = id.empty() ? nullptr : _configs.Find(id);
    if (!row) {
      engine::Log::Warning("[" + ToString(ConfigType()) + "] failed to overwrite " + id);
      continue;
    }
    row->HpMaxBase = file.GetInt(i, "HpMaxBase", 0);
    row->Name = file.GetString(i, "Name", "");
    row->HpLevelUpPriceVariant = file.GetInt(i, "HpLevelUpPriceVariant", 0);
    row->MissRate = file.GetFloat(i, "MissRate", 0);
  }
}
