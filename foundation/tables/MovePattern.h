#pragma once

#include <string_view>
#include <vector>

#include "foundation/tables/MoveDirection.h"

// A monster's walk: the steps it takes while advancing and while retreating.
struct MovePattern {
  std::vector<MoveDirection> DirectionsForward;
  std::vector<MoveDirection> DirectionsBackward;

  // Each text is split at every comma (empty pieces kept); a piece is a direction name in any
  // letter case, and a piece that names none, an empty one included, is Center.
  static MovePattern FromString(std::string_view patternForward, std::string_view patternBackward);
  static std::vector<MoveDirection> ParseSteps(std::string_view pattern);

  const std::vector<MoveDirection>& GetDirections(bool forward) const {
    return forward ? DirectionsForward : DirectionsBackward;
  }
};
