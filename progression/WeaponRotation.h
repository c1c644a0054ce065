#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

// Spins its object: angle degrees every `time` seconds of game time (a full turn every 0.3 s by
// default). The engine turns objects about the view axis only, so only axis.z counts (its sign
// gives the direction).
class WeaponRotation final : public engine::Component {
 public:
  float angle = 360;
  float time = 0.3f;
  engine::Vec3 axis{0, 0, 1};

  void Update() override;
};
