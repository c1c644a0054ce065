/*
 * Fills time without changing the target: on its own it is an empty tween bound to the target, and
 * in a sequence it is a plain interval.
 */
#include "shell/framework/actions/TWDelay.h"

#include "engine/gui/Widget.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/tw.h"

using engine::TweenPtr;

template <class T>
TweenPtr TWDelay::Start(const T& target) const {
  TweenPtr t = tw::EmptyTween(_duration);
  // Only the ease is passed on; Configure is not called here, so _delay is not applied.
  t->SetEase(_ease);
  engine::Tweens::BindTarget(*t, target);
  return t;
}

TweenPtr TWDelay::ApplyTween(engine::Rigidbody& target) { return Start(target); }

void TWDelay::ApplySequence(engine::Sequence& sequence, const engine::TweenPtr& /*tween*/) {
  sequence.AppendInterval(_duration);
}

engine::TweenPtr TWDelay::ApplyTween(engine::gui::Widget& target) { return Start(target); }

engine::TweenPtr TWDelay::ApplyTween(engine::Object& target) { return Start(target); }
