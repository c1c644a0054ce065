#pragma once

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

// Tween shortcuts for UI components, like the Tweens ones for transforms: each targets the
// component it animates (dropped silently when it is destroyed; Tweens::Kill(&component)
// finds it), eases with the tween default unless told otherwise, and reads its start value
// when it starts.
class UiTweens final {
 public:
  static TweenPtr AnchorPos(RectTransform& rt, Vec2 to, float duration);
  static TweenPtr AnchorPosX(RectTransform& rt, float to, float duration);
  static TweenPtr AnchorPosY(RectTransform& rt, float to, float duration);
  // The plain pivot (the rect moves around its pivot point), as a sliding bar wants.
  static TweenPtr PivotY(RectTransform& rt, float to, float duration);
  static TweenPtr SizeDelta(RectTransform& rt, Vec2 to, float duration);
  static TweenPtr Tint(Image& image, Color to, float duration) {
    return Tweens::Tint(image, to, duration);
  }
  static TweenPtr Fade(Image& image, float alpha, float duration) {
    return Tweens::Fade(image, alpha, duration);
  }
  static TweenPtr FillAmount(Image& image, float to, float duration);
  static TweenPtr Tint(Label& label, Color to, float duration) {
    return Tweens::Tint(label, to, duration);
  }
  static TweenPtr Fade(Label& label, float alpha, float duration) {
    return Tweens::Fade(label, alpha, duration);
  }
  static TweenPtr Fade(CanvasGroup& group, float alpha, float duration);
  // Through SetValue, so onValueChanged hears every step.
  static TweenPtr Value(Slider& slider, float to, float duration);
};

}  // namespace engine
