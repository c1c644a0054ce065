#pragma once

#include <functional>

#include "shell/framework/TWAction.h"

// A number from _fromV to _toV handed to _stepCallback at every step, tied to a widget or an
// object (it stops with them); a body only waits.
class TWNumberFromTo final : public TWAction {
 public:
  TWNumberFromTo(float duration, float fromV, float toV, std::function<void(float)> stepCallback)
      : TWAction(duration), _fromV(fromV), _toV(toV), _stepCallback(std::move(stepCallback)) {}

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

 private:
  template <class T>
  engine::TweenPtr Start(const T& target) const;

  float _fromV, _toV;
  std::function<void(float)> _stepCallback;
};
