#include "shell/framework/TWAction.h"

#include "shell/framework/tw.h"

engine::TweenPtr TWAction::ApplyTween(engine::Rigidbody& /*target*/) {
  return tw::EmptyTween(_duration);
}

void TWAction::ApplySequence(engine::Sequence& sequence, const engine::TweenPtr& tween) {
  sequence.Append(tween);
}

void TWAction::Configure(engine::Tween& tween) const {
  tween.SetEase(_ease);
  tween.SetLoops(_loop);
  tween.SetDelay(_delay);
}
