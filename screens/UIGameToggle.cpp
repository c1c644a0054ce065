#include "screens/UIGameToggle.h"

#include "engine/tween/Tweens.h"

void UIGameToggle::OnPointerDown(const engine::PointerEventData& data) {
  engine::Toggle::OnPointerDown(data);
  if (!Animate) return;
  if (_defaultY == kNotMeasured) _defaultY = gameObject().localPosition().y;
  engine::Tweens::LocalMoveY(gameObject(), _defaultY - kSink, kDuration);
}

void UIGameToggle::OnPointerUp(const engine::PointerEventData& data) {
  engine::Toggle::OnPointerUp(data);
  // A release whose press was never animated has no rest height to go back to.
  if (!Animate || _defaultY == kNotMeasured) return;
  engine::Tweens::LocalMoveY(gameObject(), _defaultY, kDuration);
}
