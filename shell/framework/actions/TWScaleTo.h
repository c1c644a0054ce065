#pragma once

#include "engine/core/Math.h"
#include "shell/framework/TWAction.h"

// A scale: a widget's x and y, an object's local scale (z kept unless isScaleZ); a body only
// waits.
class TWScaleTo : public TWAction {
 public:
  TWScaleTo(float duration, engine::Vec3 scale, bool scaleZ)
      : TWAction(duration), _scale(scale), isScaleZ(scaleZ) {}

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

 protected:
  virtual bool relative() const { return false; }

  engine::Vec3 _scale;
  bool isScaleZ;
};

// The same, added to the scale at the start.
class TWScaleBy final : public TWScaleTo {
 public:
  using TWScaleTo::TWScaleTo;

 protected:
  bool relative() const override { return true; }
};
