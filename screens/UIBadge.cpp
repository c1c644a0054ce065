/*
 * Switches a badge image on or off and keeps at most one endless tween for its bobbing.
 */
#include "screens/UIBadge.h"

#include "engine/tween/Tweens.h"

void UIBadge::SetVisible(bool isVisible, bool animate) {
  engine::Image* image = _badgeImage.get();
  if (image) image->SetEnabled(isVisible);
  if (isVisible && animate) {
    if (_moveAnim && _moveAnim->IsActive()) {
      _moveAnim->Play();
    } else if (image) {
      _moveAnim = engine::Tweens::LocalMoveY(image->gameObject(), kBobHeight, kBobDuration);
      // Minus one loops without end; with Yoyo each leg lasts 0.5 s, so up and back takes one
      // second.
      _moveAnim->SetLoops(-1, engine::LoopType::Yoyo);
    }
    return;
  }
  if (_moveAnim) {
    _moveAnim->Kill();
    _moveAnim.reset();
  }
}

void UIBadge::OnDestroy() {
  // An endless tween does not finish by itself, so it is ended with the badge.
  if (_moveAnim) _moveAnim->Kill();
  _moveAnim.reset();
}
