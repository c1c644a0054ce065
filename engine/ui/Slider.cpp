/*
 * Keeps a number between two bounds, shows it through anchors and turns pointer positions back
 * into it. Setters, bound changes and the pointer all end in Set, which stores the clamped value
 * and moves the anchors before raising onValueChanged, so listeners find both up to date.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
  // The bounds may be reversed: with min 10 and max 0, a normalised 0.25 gives 7.5, which this
  // ordering accepts.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  const bool changed = v != value_;
  value_ = v;
  // Needed even for an unchanged value: 5 sits at 0.5 of 0..10, but at 0.25 once the maximum is
  // 20.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0;
  return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t)); }

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* f = fillRect_.get())
    f->SetAnchors({0, f->anchorMin().y}, {t, f->anchorMax().y});
  if (RectTransform* h = handleRect_.get())
    h->SetAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
}

void Slider::SetFromPointer(Vec2 screen) {
  auto* rt = GetComponent<RectTransform>();
  Vec2 local;
  if (!rt || !rt->CanvasToLocal(screen, local)) return;
  const Rect r = rt->rect();
  if (r.width <= 0) return;
  // With r.x = -100 and width 200, a local x of 50 gives 0.75; points beyond the ends clamp to 0
  // or 1.
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button == 0 && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (data.button == 0 && IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
