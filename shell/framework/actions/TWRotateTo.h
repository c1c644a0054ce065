#pragma once

#include "shell/framework/TWAction.h"

// A turn in degrees. A widget turns (whichever angle is named); an object turns the named Euler
// angle of its local rotation, read in [0, 360), the other two kept (a turn that names no angle
// is not supported on an object); a body only waits.
class TWRotateTo : public TWAction {
 public:
  TWRotateTo(float duration, float rotation) : TWAction(duration), _rotation(rotation) {}

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

 protected:
  enum class Angle { None, X, Y, Z };
  virtual Angle angle() const { return Angle::None; }
  virtual bool relative() const { return false; }

  float _rotation;
};

class TWRotateBy final : public TWRotateTo {
 public:
  using TWRotateTo::TWRotateTo;

 protected:
  bool relative() const override { return true; }
};

class TWRotateXTo : public TWRotateTo {
 public:
  using TWRotateTo::TWRotateTo;

 protected:
  Angle angle() const override { return Angle::X; }
};
class TWRotateYTo : public TWRotateTo {
 public:
  using TWRotateTo::TWRotateTo;

 protected:
  Angle angle() const override { return Angle::Y; }
};
class TWRotateZTo : public TWRotateTo {
 public:
  using TWRotateTo::TWRotateTo;

 protected:
  Angle angle() const override { return Angle::Z; }
};
class TWRotateXBy final : public TWRotateXTo {
 public:
  using TWRotateXTo::TWRotateXTo;

 protected:
  bool relative() const override { return true; }
};
class TWRotateYBy final : public TWRotateYTo {
 public:
  using TWRotateYTo::TWRotateYTo;

 protected:
  bool relative() const override { return true; }
};
class TWRotateZBy final : public TWRotateZTo {
 public:
  using TWRotateZTo::TWRotateZTo;

 protected:
  bool relative() const override { return true; }
};
