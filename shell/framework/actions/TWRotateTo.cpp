/*
 * Tweens one angle as a plain float. The subclasses choose through angle() and relative() which
 * axis is turned and whether _rotation is an end value or an offset; both are asked when the tween
 * is made, not at each step.
 */
#include "shell/framework/actions/TWRotateTo.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "shell/framework/actions/ActionTargets.h"

using engine::TweenPtr;
using engine::Tweens;
using engine::Vec3;

TweenPtr TWRotateTo::ApplyTween(engine::gui::Widget& target) {
  TweenPtr t = Tweens::To<float>(
      tw_targets::Getter(target, [](engine::gui::Widget& w) { return w.rotation(); }),
      tw_targets::Setter(target, [](engine::gui::Widget& w, float v) { w.SetRotation(v); }),
      _rotation, _duration);
  Tweens::BindTarget(*t, target);
  Configure(*t);
  t->SetRelative(relative());
  return t;
}

TweenPtr TWRotateTo::ApplyTween(engine::Object& target) {
  if (angle() == Angle::None) return NotSupported("Object");
  const Angle a = angle();
  // Returns a reference into the caller's copy, so one helper serves both reading and writing the
  // axis.
  auto pick = [a](Vec3& e) -> float& { return a == Angle::X ? e.x : (a == Angle::Y ? e.y : e.z); };
  TweenPtr t = Tweens::To<float>(tw_targets::Getter(target,
                                                    [pick](engine::Object& o) {
                                                      Vec3 e = o.localEulerAngles();
                                                      // fmod keeps the sign, hence the second step: 725
                                                      // gives 5, and -90 stays -90 and becomes 270.
                                                      float v = std::fmod(pick(e), 360.0f);
                                                      return v < 0 ? v + 360.0f : v;
                                                    }),
                                 tw_targets::Setter(target,
                                                    [pick](engine::Object& o, float v) {
                                                      // Read afresh at each step, so the other two angles
                                                      // keep what other code set meanwhile.
                                                      Vec3 e = o.localEulerAngles();
                                                      pick(e) = v;
                                                      o.SetLocalEulerAngles(e);
                                                    }),
                                 _rotation, _duration);
  t->SetTarget(target);
  Configure(*t);
  // From 270, a _rotation of 30 ends at 300 when relative, at 30 when not.
  t->SetRelative(relative());
  return t;
}
