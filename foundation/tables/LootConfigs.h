#pragma once

#include "foundation/Configs.h"

// The table of the loot kinds. MINIMAL: it only takes its place under "Configs" so that GameConfigs
// can hold it; it has no rows yet and keeps the base override, which ignores table texts.
class LootConfigs final : public Configs<LootConfigs> {
 public:
  void Init() override;
  ::ConfigType ConfigType() const override { return ::ConfigType::Loot; }
};
