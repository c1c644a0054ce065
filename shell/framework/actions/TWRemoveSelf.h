#pragma once

#include "shell/framework/TWAction.h"

// A wait of the duration and delay, then the target goes: a widget is disposed, an object (a
// body's object) destroyed.
class TWRemoveSelf final : public TWAction {
 public:
  explicit TWRemoveSelf(float duration) : TWAction(duration) {}

  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Rigidbody& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;
};
