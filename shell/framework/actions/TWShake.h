#pragma once

#include "shell/framework/TWAction.h"

// A position shake that fades out: a widget's x and y (no snapping), an object's local
// position; a body only waits. The engine's shake is planar: an object's z stays.
class TWShake final : public TWAction {
 public:
  TWShake(float duration, float strength) : TWAction(duration), _strength(strength) {}

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

 private:
  float _strength;
  int _vibrato = 10;
  float _randomness = 90;
};
