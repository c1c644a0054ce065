#pragma once

#include "engine/gui/ProgressBar.h"

namespace engine::gui {

// A progress bar the player sets: a press or a drag on it puts the value at the pointer's place
// along its width; its child "grip" (when there is one) sits at the end of the bar. onChanged
// hears every change, from the player and from SetValue.
class Slider : public ProgressBar {
 public:
  Event<> onChanged;

  bool HandlesDrag() const override { return !disposed_ && touchable(); }
  void OnDrag(const PointerEventData& data) override;
  void Awake() override;

 protected:
  void OnValueChanged() override;

 private:
  void SetFromStage(Vec2 stage);
};

}  // namespace engine::gui
