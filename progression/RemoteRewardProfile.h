#pragma once

#include <string>
#include <vector>

// The promotion codes already redeemed.
struct RemoteRewardProfile {
  std::vector<std::string> RedeemedCode;
};
