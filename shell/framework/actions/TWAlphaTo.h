#pragma once

#include "shell/framework/TWAction.h"

// A fade of a widget's alpha; an object or a body only waits.
class TWAlphaTo final : public TWAction {
 public:
  TWAlphaTo(float duration, float alpha) : TWAction(duration), _alpha(alpha) {}

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

 private:
  float _alpha;
};
