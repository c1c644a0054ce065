#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/UIMenu.h"

// A popup that fades its dimming mask (child image "BGMask") in and scales its content (child
// "MainContainer", with an optional canvas group that fades too) up from 0.85. The waits are a
// little longer than the tweens, so the object is deactivated only once they have finished;
// a missing part is skipped and the waits still run.
class UIMenuPopup : public UIMenu {
 public:
  static constexpr float _animDuration = 0.15f;
  static constexpr float kMaskAlpha = 0.85f;
  static constexpr float kContentScale = 0.85f;
  static constexpr float kWait = 0.2f;

  engine::Routine PushAnimationCR() override;
  engine::Routine PopAnimationCR() override;

 protected:
  engine::Image* bgMask() const;
  engine::Object* mainContainer() const { return gameObject().FindChild("MainContainer"); }
};
