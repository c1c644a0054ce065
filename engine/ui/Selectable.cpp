/*
 * Folds three flags, its own interactable setting, the canvas groups' permission and the press,
 * into one visual state and paints it on the target graphic. Handlers and setters store their
 * field first and then call RefreshState, which skips painting when that state is already shown.
 * Setters that change how a state looks, not which one holds, force the repaint.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
  RectTransform::Of(gameObject());
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
  RefreshState(true);
}

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshState();
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  RefreshState();
}

void Selectable::SetGroupsAllow(bool allow) {
  if (groupsAllow_ == allow) return;
  groupsAllow_ = allow;
  // Forgetting the press means that a widget allowed again in mid-gesture shows Normal until the
  // next press.
  if (!allow) pressed_ = false;
  RefreshState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  RefreshState(true);
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  RefreshState(true);
}

void Selectable::SetDisabledSprite(std::string path) {
  disabledSprite_ = std::move(path);
  RefreshState(true);
}

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  if (data.button != 0 || !IsInteractable()) return;
  pressed_ = true;
  RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData& data) {
  if (data.button != 0) return;
  pressed_ = false;
  RefreshState();
}

void Selectable::RefreshState(bool force) {
  const SelectionState s = currentSelectionState();
  // shown_ starts as Normal, so without hasShown_ a first unforced refresh in Normal would paint
  // nothing.
  if (!force && hasShown_ && s == shown_) return;
  shown_ = s;
  hasShown_ = true;
  DoStateTransition(s, true);
}

void Selectable::DoStateTransition(SelectionState state, bool /*instant*/) {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (transition_ == Transition::ColorTint) {
    Color t = state == SelectionState::Pressed    ? colors_.pressedColor
              : state == SelectionState::Disabled ? colors_.disabledColor
                                                  : colors_.normalColor;
    const float m = colors_.colorMultiplier;
    // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of 2 is
    // passed on as 1.
    g->SetTint({t.r * m, t.g * m, t.b * m, t.a * m});
  }
  // Independent of transition_, so the sprite swap also works with Transition::None.
  if (!disabledSprite_.empty())
    if (auto* image = dynamic_cast<Image*>(g))
      image->SetOverrideSprite(state == SelectionState::Disabled ? disabledSprite_ : "");
}

}  // namespace engine
