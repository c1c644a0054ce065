/*
 * Drives a widget's alpha to _alpha with a tween that reads and writes through the widget, is
 * bound to it and takes its shared settings from Configure; a plain object gets only the wait.
 */
#include "shell/framework/actions/TWAlphaTo.h"

#include "engine/gui/Widget.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/actions/ActionTargets.h"

using engine::TweenPtr;
using engine::Tweens;

TweenPtr TWAlphaTo::ApplyTween(engine::gui::Widget& target) {
  TweenPtr t = Tweens::To<float>(
      tw_targets::Getter(target, [](engine::gui::Widget& w) { return w.alpha(); }),
      tw_targets::Setter(target, [](engine::gui::Widget& w, float v) { w.SetAlpha(v); }), _alpha,
      _duration);
  Tweens::BindTarget(*t, target);
  Configure(*t);
  return t;
}

engine::TweenPtr TWAlphaTo::ApplyTween(engine::Object& target) { return Wait(target); }
