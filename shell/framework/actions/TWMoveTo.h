#pragma once

#include "engine/core/Math.h"
#include "shell/framework/TWAction.h"

// A move to a position: a widget's x and y (widgets have no z), an object's local position, a
// body's position through its physics move. Objects and bodies keep z unless _isMoveZ.
class TWMoveTo : public TWAction {
 public:
  TWMoveTo(float duration, engine::Vec3 position, bool isMoveZ)
      : TWAction(duration), _position(position), _isMoveZ(isMoveZ) {}

  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Rigidbody& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

 protected:
  virtual bool relative() const { return false; }
  engine::TweenPtr Finish(engine::TweenPtr tween) const;

  engine::Vec3 _position;
  bool _isMoveZ;
};

// The same, by an offset from where the target stands at the start.
class TWMoveBy final : public TWMoveTo {
 public:
  using TWMoveTo::TWMoveTo;

 protected:
  bool relative() const override { return true; }
};
