/*
 * Builds one engine sequence from a list of actions, in list order, with the same template for
 * widgets and objects. Null entries are passed over.
 */
#include "shell/framework/actions/TWSequence.h"

#include "engine/gui/Widget.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

using engine::TweenPtr;

template <class T>
TweenPtr TWSequence::Build(T& target) {
  engine::SequencePtr seq = engine::Sequence::Create();
  for (const std::shared_ptr<TWAction>& action : _actionList) {
    if (!action) continue;
    TweenPtr t;
    if (action->TweenInSequence()) {
      t = action->ApplyTween(target);
      if (!t) continue;
    }
    // When TweenInSequence is false, t is still null here: such an action adds itself without a
    // tween.
    action->ApplySequence(*seq, t);
  }
  seq->SetDelay(_delay);
  seq->SetLoops(_loop);
  engine::Tweens::BindTarget(*seq, target);
  return seq;
}

TweenPtr TWSequence::ApplyTween(engine::gui::Widget& target) { return Build(target); }
TweenPtr TWSequence::ApplyTween(engine::Object& target) { return Build(target); }
