/*
 * Turns presses and drags into values: both pass a stage point to SetFromStage, which gives
 * SetValue the matching share of the range. OnValueChanged then moves the grip and raises
 * onChanged.
 */
#include "engine/gui/Slider.h"

#include <algorithm>

#include "engine/ui/UiEventSystem.h"

namespace engine::gui {

void Slider::Awake() {
  ProgressBar::Awake();
  onTouchBegin.Add([this](EventContext& c) { SetFromStage(c.position); });
}

void Slider::OnDrag(const PointerEventData& data) {
  ProgressBar::OnDrag(data);
  // Pointer y runs up from the bottom of the screen, stage y down from the top.
  SetFromStage({data.position.x, UiEventSystem::Get().screenSize().y - data.position.y});
}

void Slider::SetFromStage(Vec2 stage) {
  if (disposed_ || width() <= 0) return;
  const float t = std::clamp(GlobalToLocal(stage).x / width(), 0.0f, 1.0f);
  SetValue(min() + (max() - min()) * t);
}

void Slider::OnValueChanged() {
  if (Widget* grip = GetChild("grip"))
    if (Widget* bar = GetChild("bar")) grip->SetX(bar->x() + bar->width() - grip->width() / 2);
  onChanged.Raise();
}

}  // namespace engine::gui
