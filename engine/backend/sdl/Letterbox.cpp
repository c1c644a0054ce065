/*
 * Fits the design rectangle into an output and maps points back to design space. Window points are
 * scaled to output pixels first and then go through the fitted box.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(float outputWidth, float outputHeight, Vec2 design) {
  Letterbox box;
  box.design = design;
  if (outputWidth <= 0 || outputHeight <= 0 || design.x <= 0 || design.y <= 0) {
    box.scale = 0;
    return box;
  }
  // The tighter axis decides: 1080 x 1080 output for a 1080 x 1920 design gives min(1, 0.5625), a
  // width of 607.5 and x = floor(236.25) = 236.
  box.scale = std::min(outputWidth / design.x, outputHeight / design.y);
  box.width = design.x * box.scale;
  box.height = design.y * box.scale;
  // Whole-pixel bars keep the edge of the design area crisp.
  box.x = std::floor((outputWidth - box.width) / 2);
  box.y = std::floor((outputHeight - box.height) / 2);
  return box;
}

Vec2 Letterbox::PixelToDesign(Vec2 p) const {
  if (scale <= 0) return {design.x / 2, design.y / 2};
  // Points on the bars are not clamped; they land outside the design area.
  return {(p.x - x) / scale, design.y - (p.y - y) / scale};
}

Vec2 WindowPointToDesign(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize, Vec2 design) {
  const Letterbox box = Letterbox::Fit(outputSize.x, outputSize.y, design);
  if (windowSize.x <= 0 || windowSize.y <= 0) return {design.x / 2, design.y / 2};
  const Vec2 pixel{windowPoint.x * outputSize.x / windowSize.x,
                   windowPoint.y * outputSize.y / windowSize.y};
  return box.PixelToDesign(pixel);
}

}  // namespace engine
