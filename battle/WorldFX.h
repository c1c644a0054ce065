#pragma once

#include <string>

#include "engine/core/Math.h"

// One effect of a world's skin: the template copied into the battle background, and where it
// stands on normal and on tall screens.
struct WorldFX {
  std::string FX;  // template path; empty for none
  engine::Vec3 Position;
  engine::Vec3 LargePosition;
};
