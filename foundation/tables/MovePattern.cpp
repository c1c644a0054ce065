/*
 * Splits two comma-separated texts into the forward and backward steps of a walk.
 */
#include "foundation/tables/MovePattern.h"

std::vector<MoveDirection> MovePattern::ParseSteps(std::string_view pattern) {
  std::vector<MoveDirection> steps;
  size_t start = 0;
  // The body runs at least once, so even an empty text gives one step.
  for (;;) {
    const size_t comma = pattern.find(',', start);
    const std::string_view piece = pattern.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    steps.push_back(ParseMoveDirection(piece, MoveDirection::Center));
    if (comma == std::string_view::npos) return steps;
    // After a trailing comma start equals the length, where substr still gives an empty piece.
    start = comma + 1;
  }
}

MovePattern MovePattern::FromString(std::string_view patternForward,
                                    std::string_view patternBackward) {
  return MovePattern{ParseSteps(patternForward), ParseSteps(patternBackward)};
}
