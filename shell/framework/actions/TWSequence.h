#pragma once

#include <memory>
#include <vector>

#include "shell/framework/TWAction.h"

// Actions one after the other on one target: each starts its tween for the target and adds
// itself to the sequence; the sequence takes the action's delay, loops and target, and no ease
// of its own. An action that starts nothing on this kind of target is left out. A body only
// waits.
class TWSequence final : public TWAction {
 public:
  explicit TWSequence(std::vector<std::shared_ptr<TWAction>> actions)
      : TWAction(0), _actionList(std::move(actions)) {}

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

  const std::vector<std::shared_ptr<TWAction>>& actions() const { return _actionList; }

 private:
  template <class T>
  engine::TweenPtr Build(T& target);

  std::vector<std::shared_ptr<TWAction>> _actionList;
};
