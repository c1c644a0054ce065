#pragma once

#include "shell/framework/TWAction.h"

// A move of one axis of the position, the others kept: a widget's x or y (a widget has no z: a
// move in z only takes its time), an object's local position, a body's position.
class TWMoveAxisTo : public TWAction {
 public:
  enum class Axis { X = 2, Y = 4, Z = 8 };

  TWMoveAxisTo(float duration, float value, Axis axis)
      : TWAction(duration), _value(value), _axis(axis) {}

  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Rigidbody& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

 protected:
  virtual bool relative() const { return false; }

  float _value;
  Axis _axis;
};

class TWMoveAxisBy final : public TWMoveAxisTo {
 public:
  using TWMoveAxisTo::TWMoveAxisTo;

 protected:
  bool relative() const override { return true; }
};
