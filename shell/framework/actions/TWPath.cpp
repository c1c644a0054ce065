/*
 * Moves a target along the stored points. The widget form goes through a getter and a setter that
 * works in Vec3 but writes x and y only; the object form hands the object straight to the engine.
 */
#include "shell/framework/actions/TWPath.h"

#include "shell/framework/actions/ActionTargets.h"

using engine::TweenPtr;
using engine::Tweens;
using engine::Vec3;

TweenPtr TWPath::ApplyTween(engine::gui::Widget& target) {
  TweenPtr t = Tweens::Path(
      tw_targets::Getter(target, [](engine::gui::Widget& w) { return tw_targets::WidgetXY3(w); }),
      tw_targets::Setter(target,
                         [](engine::gui::Widget& w, Vec3 v) {
                           w.SetXY({v.x, v.y});
                         }),
      _path, _duration, _pathType, _resolution);
  // Path was given only accessors here, so the widget is bound separately.
  Tweens::BindTarget(*t, target);
  Configure(*t);
  return t;
}

TweenPtr TWPath::ApplyTween(engine::Object& target) {
  TweenPtr t = Tweens::Path(target, _path, _duration, _pathType, _resolution);
  Configure(*t);
  return t;
}
