#pragma once
#include "foundation/Configs.h"
// Stand-in until the tables branch lands; replaced by its table at the merge.
class WorldConfigs final : public Configs<WorldConfigs> {
 public:
  ::ConfigType ConfigType() const override { return ::ConfigType::World; }
};
