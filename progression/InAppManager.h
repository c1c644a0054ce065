#pragma once

#include "foundation/MonoSingleton.h"

// The game's store purchase listener; App makes it exist right after its event hubs. Here it
// only keeps its object across scene loads; registering the catalogue with the platform store
// comes with the store work.
class InAppManager final : public MonoSingleton<InAppManager> {
 public:
  void Init() override;
};
