#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIMenu.h"

// A full-screen page whose child "MainContainer" slides in from one height below its place and
// back out. Without that child the waits still run, so the timing stays the same.
class UIMenuPage : public UIMenu {
 public:
  static constexpr float kSlideDuration = 0.25f;

  // Measures the container's place and moves it one height below at once.
  void Awake() override;
  engine::Routine PushAnimationCR() override;
  engine::Routine PopAnimationCR() override;

 protected:
  engine::RectTransform* mainContainer() const { return _mainContainer.get(); }

 private:
  // The container's anchored vertical position as laid out on the template.
  float _defaultY = 0;
  engine::Ref<engine::RectTransform> _mainContainer;
};
