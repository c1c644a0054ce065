/*
 * Shakes a target's position with the same strength, vibrato and randomness for both kinds. A
 * widget is driven through accessors and bound afterwards, an object through the engine's own
 * position shake.
 */
#include "shell/framework/actions/TWShake.h"

#include "engine/tween/Tweens.h"
#include "shell/framework/actions/ActionTargets.h"

using engine::TweenPtr;
using engine::Tweens;
using engine::Vec3;

TweenPtr TWShake::ApplyTween(engine::gui::Widget& target) {
  TweenPtr t = Tweens::Shake(
      tw_targets::Getter(target, [](engine::gui::Widget& w) { return tw_targets::WidgetXY3(w); }),
      tw_targets::Setter(target,
                         [](engine::gui::Widget& w, Vec3 v) {
                           w.SetXY({v.x, v.y});
                         }),
      _duration, Vec3{_strength, _strength, 0}, _vibrato, _randomness, true);
  // Needed because Shake saw only the accessors; ShakePosition below receives the object itself.
  Tweens::BindTarget(*t, target);
  Configure(*t);
  return t;
}

TweenPtr TWShake::ApplyTween(engine::Object& target) {
  TweenPtr t = Tweens::ShakePosition(target, _duration, Vec3{_strength, _strength, _strength},
                                     _vibrato, _randomness, true);
  Configure(*t);
  return t;
}
