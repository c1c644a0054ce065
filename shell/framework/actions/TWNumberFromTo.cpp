/*
 * Runs a number from _fromV to _toV and passes each value to a callback; the target is never read
 * or written and serves only to bind the tween.
 */
#include "shell/framework/actions/TWNumberFromTo.h"

#include "engine/gui/Widget.h"
#include "engine/tween/Tweens.h"

using engine::TweenPtr;
using engine::Tweens;

template <class T>
TweenPtr TWNumberFromTo::Start(const T& target) const {
  const float from = _fromV;
  // The lambdas hold copies and not this action; with an empty callback the tween still takes its
  // full time.
  auto step = _stepCallback;
  TweenPtr t = Tweens::To<float>([from] { return from; },
                                 [step](float v) {
                                   if (step) step(v);
                                 },
                                 _toV, _duration);
  Tweens::BindTarget(*t, target);
  Configure(*t);
  return t;
}

TweenPtr TWNumberFromTo::ApplyTween(engine::gui::Widget& target) { return Start(target); }
TweenPtr TWNumberFromTo::ApplyTween(engine::Object& target) { return Start(target); }
