/*
 * Slides a page by tweening its container's anchored y between the value measured in Awake and
 * minus its height.
 */
#include "screens/UIMenuPage.h"

#include "engine/ui/UiTweens.h"

void UIMenuPage::Awake() {
  UIMenu::Awake();
  engine::Object* child = gameObject().FindChild("MainContainer");
  _mainContainer = child ? engine::RectTransform::Find(*child) : nullptr;
  if (engine::RectTransform* rt = _mainContainer.get()) {
    _defaultY = rt->anchoredPosition().y;
    // A container 800 high waits at y -800, ready for the first push.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, -rt->rect().height});
  }
}

engine::Routine UIMenuPage::PushAnimationCR() {
  if (engine::RectTransform* rt = _mainContainer.get())
    engine::UiTweens::AnchorPosY(*rt, _defaultY, kSlideDuration);
  // The tween is not awaited itself; this wait of equal length holds the push routine until the
  // slide is due to end.
  co_await engine::WaitForSeconds(kSlideDuration);
}

engine::Routine UIMenuPage::PopAnimationCR() {
  if (engine::RectTransform* rt = _mainContainer.get())
    engine::UiTweens::AnchorPosY(*rt, -rt->rect().height, kSlideDuration);
  co_await engine::WaitForSeconds(kSlideDuration);
}
