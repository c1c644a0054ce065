#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

// The bobbing notification dot: shown or hidden, and while shown with animation its image goes
// up to local height 15 and back, endlessly.
class UIBadge final : public engine::Component {
 public:
  static constexpr float kBobHeight = 15;
  static constexpr float kBobDuration = 0.5f;

  explicit UIBadge(engine::Image* badgeImage = nullptr) : _badgeImage(badgeImage) {}

  // A second animated show resumes the one tween; a show without animation, or a hide, stops
  // it where it is.
  void SetVisible(bool isVisible, bool animate);
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> _badgeImage;
  engine::TweenPtr _moveAnim;
};
