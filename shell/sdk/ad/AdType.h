#pragma once

#include "shell/sdk/bridge/Callback.h"

namespace sdk::ad {

enum class AdType { AdShow = 0, AdReward = 1, AdClose = 2, AdFail = 3, AdClick = 4 };

// A listener of a position's ad events: (position id, type). Copies share one identity, so the
// copy kept by a listener removes exactly the entry it added.
using AdAction = bridge::Callback<struct AdActionTag, void(int positionId, AdType type)>;

}  // namespace sdk::ad
