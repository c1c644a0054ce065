#pragma once

#include <cstdint>

// Where a monster is in its move pattern: walking in, waiting to attack, or walking back out.
enum class MovePatternState : int32_t { GoingForward = 0, WaitingToAttack = 1, GoingBackward = 2 };
