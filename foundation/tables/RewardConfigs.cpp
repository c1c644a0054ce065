#include "foundation/tables/RewardConfigs.h"

#include "foundation/tables/MonsterConfigs.h"

void RewardConfigs::Init() {
  if (!AttachToConfigs()) return;
  // Creating the monster table adds its rows here; during that table's own Init this returns
  // the table already registered.
  MonsterConfigs::Instance();
  // The shop products' rows join with the shop catalogue.
}

void RewardConfigs::AddConfig(const RewardConfig& row) { _configs.Set(row.Id, row); }

const RewardConfig* RewardConfigs::GetConfig(std::string_view id) const {
  return id.empty() ? nullptr : _configs.Find(id);
}
