#pragma once

#include "engine/core/Math.h"

namespace engine {

// The canvas every screen is laid out on: portrait design pixels.
inline constexpr float kDesignWidth = 1080;
inline constexpr float kDesignHeight = 1920;

// Where the design area sits in the window's output pixels: the largest centred rectangle of the
// design's aspect, with bars on the two other sides. Design space has its origin at the bottom
// left with y up; output pixels have theirs at the top left with y down.
struct Letterbox {
  Vec2 design{kDesignWidth, kDesignHeight};
  float scale = 1;              // output pixels per design pixel
  float x = 0, y = 0;           // top-left corner of the design area, output pixels
  float width = 0, height = 0;  // size of the design area, output pixels

  // An output of zero size (a minimised window) gives a scale of 0; mapping to design then
  // returns the design centre rather than dividing by zero.
  static Letterbox Fit(float outputWidth, float outputHeight,
                       Vec2 design = {kDesignWidth, kDesignHeight});

  Vec2 DesignToPixel(Vec2 p) const { return {x + p.x * scale, y + (design.y - p.y) * scale}; }
  Vec2 PixelToDesign(Vec2 p) const;
};

// The one conversion of pointer input: a point in window coordinates (what mouse and touch events
// report, which on high-DPI outputs differ from pixels) to design coordinates.
Vec2 WindowPointToDesign(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize,
                         Vec2 design = {kDesignWidth, kDesignHeight});

}  // namespace engine
