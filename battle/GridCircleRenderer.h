#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

// Draws the ring grid from GridCircle's measures: the seven ring boundaries and the 24 column
// edges, behind every figure (the figures' depth runs from -10 at the bottom of the board to 4 at
// its top).
class GridCircleRenderer final : public engine::Component {
 public:
  static constexpr float Depth = 10;
  static constexpr int SegmentsPerRing = 96;

  explicit GridCircleRenderer(engine::Color color = {0.55f, 0.6f, 0.7f, 1}, float width = 0.04f)
      : _color(color), _width(width) {}

 protected:
  void Awake() override;

 private:
  engine::Color _color;
  float _width;
};
