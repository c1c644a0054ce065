#pragma once
#include "foundation/Configs.h"
// Stand-in until the tables branch lands; replaced by its table at the merge.
class MuseumConfigs final : public Configs<MuseumConfigs> {
 public:
  ::ConfigType ConfigType() const override { return ::ConfigType::Museum; }
};
