/*
 * Turns pointer events into button and toggle events; presses and releases go through Selectable
 * first, and a toggle updates its graphic before listeners run.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button == 0) onDown.Raise();
}

void Button::OnPointerUp(const PointerEventData& data) {
  Selectable::OnPointerUp(data);
  if (data.button != 0) return;
  // Set before the raise, so onUp listeners read this release's value.
  releasedAfterDrag_ = data.dragging;
  onUp.Raise();
}

void Button::OnPointerClick(const PointerEventData& data) {
  if (data.button == 0 && IsInteractable() && isActiveAndEnabled()) onClick.Raise();
}

void Toggle::Awake() {
  Selectable::Awake();
  UpdateGraphic();
}

void Toggle::SetIsOn(bool on) {
  // Stops recursion when a listener sets the same value again.
  if (isOn_ == on) return;
  isOn_ = on;
  UpdateGraphic();
  onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  // Without a graphic, only isOn_ carries the state.
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
  if (data.button == 0 && IsInteractable() && isActiveAndEnabled()) SetIsOn(!isOn_);
}

}  // namespace engine
