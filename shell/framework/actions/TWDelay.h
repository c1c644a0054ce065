#pragma once

#include "shell/framework/TWAction.h"

// A wait of the duration, without delay or loops; in a sequence, an interval.
class TWDelay final : public TWAction {
 public:
  explicit TWDelay(float duration) : TWAction(duration) {}

  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Rigidbody& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;
  void ApplySequence(engine::Sequence& sequence, const engine::TweenPtr& tween) override;
  bool TweenInSequence() const override { return false; }

 private:
  template <class T>
  engine::TweenPtr Start(const T& target) const;
};
