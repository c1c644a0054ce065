/*
 * Plays a popup's opening and closing by starting tweens that run on their own, then waiting a
 * fixed time instead of watching them.
 */
#include "screens/UIMenuPopup.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

engine::Image* UIMenuPopup::bgMask() const {
  engine::Object* mask = gameObject().FindChild("BGMask");
  return mask ? mask->GetComponent<engine::Image>() : nullptr;
}

engine::Routine UIMenuPopup::PushAnimationCR() {
  if (engine::Image* mask = bgMask()) {
    // Fade takes only a target, so the start value has to be set first; the same goes for the
    // scale and the group below.
    mask->SetAlpha(0);
    engine::UiTweens::Fade(*mask, kMaskAlpha, _animDuration);
  }
  if (engine::Object* content = mainContainer()) {
    content->SetLocalScale({kContentScale, kContentScale, kContentScale});
    engine::Tweens::Scale(*content, 1, _animDuration);
    if (auto* group = content->GetComponent<engine::CanvasGroup>()) {
      group->SetAlpha(0);
      engine::UiTweens::Fade(*group, 1, _animDuration);
    }
  }
  co_await engine::WaitForSeconds(kWait);
}

engine::Routine UIMenuPopup::PopAnimationCR() {
  if (engine::Image* mask = bgMask()) engine::UiTweens::Fade(*mask, 0, _animDuration);
  if (engine::Object* content = mainContainer()) {
    engine::Tweens::Scale(*content, kContentScale, _animDuration);
    if (auto* group = content->GetComponent<engine::CanvasGroup>()) {
      // Closing starts the group from full alpha, while the mask and the scale leave from wherever
      // they are.
      group->SetAlpha(1);
      engine::UiTweens::Fade(*group, 0, _animDuration);
    }
  }
  co_await engine::WaitForSeconds(kWait);
}
