/*
 * Moves one axis of a position by tweening a single float. For objects and bodies each step reads
 * the whole position, replaces the chosen component through Pick and writes the result back;
 * widgets have separate setters for x and y. The subclass changes only relative(), which each
 * overload hands to its tween after Configure.
 */
#include "shell/framework/actions/TWMoveAxisTo.h"

#include "engine/tween/Tweens.h"
#include "shell/framework/actions/ActionTargets.h"

using engine::TweenPtr;
using engine::Tweens;
using engine::Vec3;

namespace {
// Returns a reference into the caller's vector, so one helper serves both to read and to assign a
// component. Anything but X or Y selects z.
float& Pick(Vec3& v, TWMoveAxisTo::Axis a) {
  return a == TWMoveAxisTo::Axis::X ? v.x : (a == TWMoveAxisTo::Axis::Y ? v.y : v.z);
}
}  // namespace

TweenPtr TWMoveAxisTo::ApplyTween(engine::gui::Widget& target) {
  // Leaving here for Z lets the lambdas below treat every axis other than X as y.
  if (_axis == Axis::Z) return Wait(target);
  const Axis a = _axis;
  TweenPtr t = Tweens::To<float>(
      tw_targets::Getter(target,
                         [a](engine::gui::Widget& w) { return a == Axis::X ? w.x() : w.y(); }),
      tw_targets::Setter(target,
                         [a](engine::gui::Widget& w, float v) {
                           if (a == Axis::X)
                             w.SetX(v);
                           else
                             w.SetY(v);
                         }),
      _value, _duration);
  Tweens::BindTarget(*t, target);
  Configure(*t);
  // With x at 30 and _value 20, an absolute move ends at 20 and a relative one at 50.
  t->SetRelative(relative());
  return t;
}

TweenPtr TWMoveAxisTo::ApplyTween(engine::Object& target) {
  const Axis a = _axis;
  TweenPtr t = Tweens::To<float>(tw_targets::Getter(target,
                                                    [a](engine::Object& o) {
                                                      Vec3 p = o.localPosition();
                                                      return Pick(p, a);
                                                    }),
                                 tw_targets::Setter(target,
                                                    [a](engine::Object& o, float v) {
                                                      // The position is read again at every step, so
                                                      // changes made meanwhile to the other two axes
                                                      // survive, for example by a second tween on another
                                                      // axis.
                                                      Vec3 p = o.localPosition();
                                                      Pick(p, a) = v;
                                                      o.SetLocalPosition(p);
                                                    }),
                                 _value, _duration);
  t->SetTarget(target);
  Configure(*t);
  t->SetRelative(relative());
  return t;
}

TweenPtr TWMoveAxisTo::ApplyTween(engine::Rigidbody& target) {
  const Axis a = _axis;
  TweenPtr t = Tweens::To<float>(tw_targets::Getter(target,
                                                    [a](engine::Rigidbody& b) {
                                                      Vec3 p = b.position();
                                                      return Pick(p, a);
                                                    }),
                                 tw_targets::Setter(target,
                                                    [a](engine::Rigidbody& b, float v) {
                                                      Vec3 p = b.position();
                                                      Pick(p, a) = v;
                                                      // A body is moved through MovePosition, not by
                                                      // setting a local position as for an object.
                                                      b.MovePosition(p);
                                                    }),
                                 _value, _duration);
  t->SetTarget(target);
  Configure(*t);
  t->SetRelative(relative());
  return t;
}
