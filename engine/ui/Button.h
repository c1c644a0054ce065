#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// onDown on a press and onUp on the release of the primary pointer, whether or not the button
// is interactable; onClick on a completed press and release inside the button that never
// turned into a drag, only while interactable. Designed for inheritance: game buttons override
// the pointer handlers and DoStateTransition.
class Button : public Selectable {
 public:
  Event<> onClick;
  Event<> onDown;
  Event<> onUp;

  // Whether the last release ended a drag (for onUp listeners).
  bool releasedAfterDrag() const { return releasedAfterDrag_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  bool releasedAfterDrag_ = false;
};

// isOn flips on a click while interactable. onValueChanged is raised on every change, also
// from code through SetIsOn; SetIsOnWithoutNotify changes it silently. The graphic (a check
// mark) is enabled while on.
class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);

  void OnPointerClick(const PointerEventData& data) override;
  void Awake() override;

 private:
  void UpdateGraphic();
  bool isOn_ = true;
  Ref<Graphic> graphic_;
};

}  // namespace engine
