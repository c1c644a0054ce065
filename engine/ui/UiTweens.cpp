/*
 * Builds tweens that animate one property of a UI component. A shortcut hands Tweens::To a getter,
 * a setter, the end value and the duration, and the result passes through Bound, which ties it to
 * the component before the caller gets it. The getter supplies the start value when the tween
 * starts, so creating one early does not freeze the value it moves from.
 */
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

// The lambdas hold a raw pointer to the component, which does not keep it alive. Binding is what
// drops the tween when the component is destroyed; without it a later step would use a dangling
// pointer.
template <class C>
TweenPtr Bound(TweenPtr t, C& target) {
  Tweens::BindTarget(*t, target);
  return t;
}

}  // namespace

TweenPtr UiTweens::AnchorPos(RectTransform& rt, Vec2 to, float duration) {
  RectTransform* p = &rt;
  return Bound(Tweens::To<Vec2>([p] { return p->anchoredPosition(); },
                                [p](Vec2 v) { p->SetAnchoredPosition(v); }, to, duration),
               rt);
}

TweenPtr UiTweens::AnchorPosX(RectTransform& rt, float to, float duration) {
  RectTransform* p = &rt;
  return Bound(Tweens::To<float>([p] { return p->anchoredPosition().x; },
                                 [p](float x) {
                                   // Reads y afresh at every step instead of capturing it once, so
                                   // an AnchorPosY tween or a direct move can change y while this
                                   // one runs.
                                   p->SetAnchoredPosition({x, p->anchoredPosition().y});
                                 },
                                 to, duration),
               rt);
}

TweenPtr UiTweens::AnchorPosY(RectTransform& rt, float to, float duration) {
  RectTransform* p = &rt;
  return Bound(Tweens::To<float>([p] { return p->anchoredPosition().y; },
                                 [p](float y) {
                                   // Keeps the current x, the mirror of AnchorPosX.
                                   p->SetAnchoredPosition({p->anchoredPosition().x, y});
                                 },
                                 to, duration),
               rt);
}

TweenPtr UiTweens::PivotY(RectTransform& rt, float to, float duration) {
  RectTransform* p = &rt;
  return Bound(Tweens::To<float>([p] { return p->pivot().y; },
                                 [p](float y) {
                                   // Only y is animated; the pivot's x is read again and written
                                   // back unchanged.
                                   p->SetPivot({p->pivot().x, y});
                                 },
                                 to, duration),
               rt);
}

TweenPtr UiTweens::SizeDelta(RectTransform& rt, Vec2 to, float duration) {
  RectTransform* p = &rt;
  return Bound(Tweens::To<Vec2>([p] { return p->sizeDelta(); }, [p](Vec2 v) { p->SetSizeDelta(v); },
                                to, duration),
               rt);
}

TweenPtr UiTweens::FillAmount(Image& image, float to, float duration) {
  Image* p = &image;
  return Bound(Tweens::To<float>([p] { return p->fillAmount(); },
                                 [p](float v) { p->SetFillAmount(v); }, to, duration),
               image);
}

TweenPtr UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* p = &group;
  return Bound(Tweens::To<float>([p] { return p->alpha(); }, [p](float v) { p->SetAlpha(v); },
                                 alpha, duration),
               group);
}

TweenPtr UiTweens::Value(Slider& slider, float to, float duration) {
  Slider* p = &slider;
  return Bound(
      Tweens::To<float>([p] { return p->value(); }, [p](float v) { p->SetValue(v); }, to, duration),
      slider);
}

}  // namespace engine
