#include "progression/RewardFactory.h"

#include "foundation/tables/RewardConfigs.h"

RewardFactory& RewardFactory::Init(RewardConfigs& configs) {
  _configs = engine::Ref<RewardConfigs>(&configs);
  return *this;
}

const RewardConfig* RewardFactory::GetConfig(std::string_view id) const {
  const RewardConfigs* configs = _configs.get();
  return configs ? configs->GetConfig(id) : nullptr;
}
