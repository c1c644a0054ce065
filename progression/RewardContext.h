#pragma once

#include <string>

// What a reward is built for: the world whose cards may be drawn, the weapon a free repair is
// for. Default has both empty and stands in when a caller passes none.
struct RewardContext {
  std::string worldId;
  std::string weapongId;

  static const RewardContext& Default() {
    static const RewardContext kDefault;
    return kDefault;
  }
};
