/*
 * Runs a callback after a wait: TWCallback hangs it on the completion of its own tween, while
 * TWSeqCallback has no tween and instead appends its steps to a sequence through ApplySequence.
 */
#include "shell/framework/actions/TWCallback.h"

#include "engine/gui/Widget.h"
#include "engine/physics/Rigidbody.h"

using engine::TweenPtr;

template <class T>
TweenPtr TWCallback::Start(const T& target) const {
  TweenPtr t = Wait(target);
  // The copy leaves _callback in place for another start; an empty callback is not attached, and
  // the wait still runs.
  if (auto callback = _callback) t->OnComplete(std::move(callback));
  return t;
}

TweenPtr TWCallback::ApplyTween(engine::Rigidbody& target) { return Start(target); }

TweenPtr TWSeqCallback::ApplyTween(engine::gui::Widget& /*target*/) {
  return NotSupported("Widget outside a sequence");
}
TweenPtr TWSeqCallback::ApplyTween(engine::Rigidbody& /*target*/) {
  return NotSupported("Rigidbody outside a sequence");
}
TweenPtr TWSeqCallback::ApplyTween(engine::Object& /*target*/) {
  return NotSupported("Object outside a sequence");
}

void TWSeqCallback::ApplySequence(engine::Sequence& sequence, const engine::TweenPtr& /*tween*/) {
  // The interval must go in before the callback, which would otherwise fire at the start of the
  // wait.
  if (_duration > 0) sequence.AppendInterval(_duration);
  if (_callback) sequence.AppendCallback(_callback);
}

engine::TweenPtr TWCallback::ApplyTween(engine::gui::Widget& target) { return Start(target); }

engine::TweenPtr TWCallback::ApplyTween(engine::Object& target) { return Start(target); }
