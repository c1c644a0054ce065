/*
 * Works out which part of an image is drawn and in what colour. FilledLocalRect and FilledUv cut
 * the rect and the sprite by the same fill amount and origin, so they must change together or the
 * picture stretches. Gradient colours pass through drawColor, so tint and group alpha still apply.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::SetGradient(Color from, Color to, GradientDirection direction) {
  gradient_ = true;
  gradientFrom_ = from;
  gradientTo_ = to;
  gradientDirection_ = direction;
}

Color Image::GradientColorAt(float t) const {
  // Without a gradient the base is white, which leaves plain drawColor().
  const Color base =
      gradient_ ? Color::Lerp(gradientFrom_, gradientTo_, Mathf::Clamp01(t)) : Color::white();
  return Multiply(base, drawColor());
}

Rect Image::FilledLocalRect() const {
  Rect r = localRect();
  if (type_ != ImageType::Filled) return r;
  if (fillMethod_ == FillMethod::Horizontal) {
    const float w = r.width * fillAmount_;
    // Keeps the right edge in place: width 200 at 0.25 gives w = 50 and moves x by 150.
    if (fillOrigin_ == 1) r.x += r.width - w;
    r.width = w;
  } else {
    const float h = r.height * fillAmount_;
    if (fillOrigin_ == 1) r.y += r.height - h;
    r.height = h;
  }
  return r;
}

Rect Image::FilledUv() const {
  Rect uv{0, 0, 1, 1};
  if (type_ != ImageType::Filled) return uv;
  if (fillMethod_ == FillMethod::Horizontal) {
    uv.width = fillAmount_;
    if (fillOrigin_ == 1) uv.x = 1 - fillAmount_;
  } else {
    uv.height = fillAmount_;
    if (fillOrigin_ == 1) uv.y = 1 - fillAmount_;
  }
  return uv;
}

}  // namespace engine
