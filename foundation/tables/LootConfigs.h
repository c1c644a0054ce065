#pragma once

#include "foundation/Configs.h"

// The table of the loot kinds. MINIMAL: it only takes its place under "Configs" so that GameConfigs
// can hold it; its rows and its override arrive with its own issue (the base ignores overrides).
class LootConfigs final : public Configs<LootConfigs> {
 public:
  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Loot; }
};
