#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical };
enum class GradientDirection : uint8_t {
  Vertical,    // from the bottom edge to the top edge
  Horizontal,  // from the left edge to the right edge
};

// A sprite (by resource path) stretched over the rect, tinted by drawColor(); with no sprite
// the back end fills the rect with the colour. A filled image draws only the part
// FilledLocalRect() of its rect, with the matching part FilledUv() of its sprite.
// With a gradient the back end shades from gradientFrom() to gradientTo() along the direction
// (both times drawColor()) instead of the flat colour.
class Image final : public Graphic {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string path) { sprite_ = std::move(path); }
  // Drawn in place of sprite() while set (a disabled button's picture).
  const std::string& overrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::string path) { overrideSprite_ = std::move(path); }
  const std::string& activeSprite() const {
    return overrideSprite_.empty() ? sprite_ : overrideSprite_;
  }

  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // 0: fills from the left (bottom); 1: from the right (top).
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin == 0 ? 0 : 1; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

  bool hasGradient() const { return gradient_; }
  Color gradientFrom() const { return gradientFrom_; }
  Color gradientTo() const { return gradientTo_; }
  GradientDirection gradientDirection() const { return gradientDirection_; }
  void SetGradient(Color from, Color to, GradientDirection direction = GradientDirection::Vertical);
  void ClearGradient() { gradient_ = false; }
  // The gradient's colour at t in 0..1 along its direction, times drawColor().
  Color GradientColorAt(float t) const;

  // The drawn part of localRect() and its uv rect (0..1, origin bottom left) in the sprite.
  Rect FilledLocalRect() const;
  Rect FilledUv() const;

 private:
  std::string sprite_;
  std::string overrideSprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool gradient_ = false;
  Color gradientFrom_ = Color::white(), gradientTo_ = Color::white();
  GradientDirection gradientDirection_ = GradientDirection::Vertical;
};

}  // namespace engine
