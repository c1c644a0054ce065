#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/tables/EnumNames.h"

// One grid step: Center one ring inwards, Back one outwards, Left the next column, Right the
// previous one; Pause and Skip end a turn's walk.
enum class MoveDirection : int32_t {
  None = 0,
  Center = 1,
  Back = 2,
  Left = 3,
  Right = 4,
  Pause = 5,
  Skip = 6
};

inline MoveDirection ParseMoveDirection(std::string_view text, MoveDirection defaultValue) {
  static constexpr std::array<std::string_view, 7> kNames = {"None",  "Center", "Back", "Left",
                                                             "Right", "Pause",  "Skip"};
  return enum_names::Parse(text, kNames, defaultValue);
}
