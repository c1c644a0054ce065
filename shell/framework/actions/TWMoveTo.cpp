/*
 * Moves a target to _position, with the value type chosen by what may change: two components for
 * widgets and for objects that keep their z, three otherwise. Each overload ties its tween to the
 * target and passes it to Finish, which adds the shared settings and the absolute or relative
 * mode.
 */
#include "shell/framework/actions/TWMoveTo.h"

#include "engine/tween/Tweens.h"
#include "shell/framework/actions/ActionTargets.h"

using engine::TweenPtr;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

// The tween must not be null, as it is dereferenced at once. The virtual relative() is all that
// separates a move to a point from a move by an offset.
TweenPtr TWMoveTo::Finish(TweenPtr tween) const {
  Configure(*tween);
  tween->SetRelative(relative());
  return tween;
}

TweenPtr TWMoveTo::ApplyTween(engine::gui::Widget& target) {
  TweenPtr t = Tweens::To<Vec2>(
      tw_targets::Getter(target, [](engine::gui::Widget& w) { return w.xy(); }),
      tw_targets::Setter(target, [](engine::gui::Widget& w, Vec2 v) { w.SetXY(v); }),
      Vec2{_position.x, _position.y}, _duration);
  Tweens::BindTarget(*t, target);
  return Finish(t);
}

TweenPtr TWMoveTo::ApplyTween(engine::Object& target) {
  TweenPtr t;
  if (_isMoveZ) {
    t = Tweens::To<Vec3>(
        tw_targets::Getter(target, [](engine::Object& o) { return o.localPosition(); }),
        tw_targets::Setter(target, [](engine::Object& o, Vec3 v) { o.SetLocalPosition(v); }),
        _position, _duration);
  } else {
    // Here z is not part of the tween; the setter takes the object's current z at each step, so
    // another change to it is kept.
    t = Tweens::To<Vec2>(tw_targets::Getter(target,
                                            [](engine::Object& o) {
                                              return Vec2{o.localPosition().x, o.localPosition().y};
                                            }),
                         tw_targets::Setter(target,
                                            [](engine::Object& o, Vec2 v) {
                                              o.SetLocalPosition({v.x, v.y, o.localPosition().z});
                                            }),
                         Vec2{_position.x, _position.y}, _duration);
  }
  t->SetTarget(target);
  return Finish(t);
}

TweenPtr TWMoveTo::ApplyTween(engine::Rigidbody& target) {
  const bool moveZ = _isMoveZ;
  TweenPtr t = Tweens::To<Vec3>(
      tw_targets::Getter(target, [](engine::Rigidbody& b) { return b.position(); }),
      tw_targets::Setter(target,
                         [moveZ](engine::Rigidbody& b, Vec3 v) {
                           // The tween still runs z towards _position.z, but the value is dropped:
                           // a body at z 5 stays at 5 even when _position.z is 0.
                           if (!moveZ) v.z = b.position().z;
                           b.MovePosition(v);
                         }),
      _position, _duration);
  t->SetTarget(target);
  return Finish(t);
}
