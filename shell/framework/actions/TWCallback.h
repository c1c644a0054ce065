#pragma once

#include <functional>

#include "shell/framework/TWAction.h"

// A wait of the duration (and delay) on any target that calls _callback when it completes.
class TWCallback final : public TWAction {
 public:
  TWCallback(float duration, std::function<void()> callback)
      : TWAction(duration), _callback(std::move(callback)) {}

  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Rigidbody& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

 private:
  template <class T>
  engine::TweenPtr Start(const T& target) const;

  std::function<void()> _callback;
};

// A callback that only a sequence runs: there it adds an interval of its duration (when above
// 0), then its callback. On its own it starts nothing.
class TWSeqCallback final : public TWAction {
 public:
  TWSeqCallback(float duration, std::function<void()> callback)
      : TWAction(duration), _callback(std::move(callback)) {}

  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Rigidbody& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;
  void ApplySequence(engine::Sequence& sequence, const engine::TweenPtr& tween) override;
  bool TweenInSequence() const override { return false; }

 private:
  std::function<void()> _callback;
};
