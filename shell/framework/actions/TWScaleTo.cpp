/*
 * Tweens a target's scale towards _scale, or by _scale when the subclass reports relative().
 * Widgets use a Vec2 tween and objects a Vec3 one, with z filtered in the setter.
 */
#include "shell/framework/actions/TWScaleTo.h"

#include "engine/tween/Tweens.h"
#include "shell/framework/actions/ActionTargets.h"

using engine::TweenPtr;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

TweenPtr TWScaleTo::ApplyTween(engine::gui::Widget& target) {
  TweenPtr t = Tweens::To<Vec2>(
      tw_targets::Getter(target, [](engine::gui::Widget& w) { return w.scale(); }),
      tw_targets::Setter(target, [](engine::gui::Widget& w, Vec2 v) { w.SetScale(v); }),
      Vec2{_scale.x, _scale.y}, _duration);
  Tweens::BindTarget(*t, target);
  Configure(*t);
  t->SetRelative(relative());
  return t;
}

TweenPtr TWScaleTo::ApplyTween(engine::Object& target) {
  // Copied so that the setter captures the flag and not the action.
  const bool scaleZ = isScaleZ;
  TweenPtr t =
      Tweens::To<Vec3>(tw_targets::Getter(target, [](engine::Object& o) { return o.localScale(); }),
                       tw_targets::Setter(target,
                                          [scaleZ](engine::Object& o, Vec3 v) {
                                            // The tween still computes a z, but it is replaced by
                                            // the object's current one, so a z changed elsewhere
                                            // during the tween survives.
                                            if (!scaleZ) v.z = o.localScale().z;
                                            o.SetLocalScale(v);
                                          }),
                       _scale, _duration);
  t->SetTarget(target);
  Configure(*t);
  t->SetRelative(relative());
  return t;
}
