#include "shell/framework/TWAction.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/gui/Widget.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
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

engine::TweenPtr TWAction::NotSupported(const char* kind) const {
  // Dereferencing this makes typeid give the concrete subclass, so the log names the real action.
  engine::Log::Warning("Failed to start " + engine::TypeName(typeid(*this)) + " on " + kind +
                       ": not supported");
  return nullptr;
}

namespace {
// Keeps the target's static type, so BindTarget is called with the widget, object or rigid body
// itself.
template <class T>
engine::TweenPtr WaitOn(const T& target, float duration) {
  engine::TweenPtr t = tw::EmptyTween(duration);
  engine::Tweens::BindTarget(*t, target);
  return t;
}
}  // namespace

engine::TweenPtr TWAction::Wait(const engine::gui::Widget& target) const {
  engine::TweenPtr t = WaitOn(target, _duration);
  Configure(*t);
  return t;
}
engine::TweenPtr TWAction::Wait(const engine::Object& target) const {
  engine::TweenPtr t = WaitOn(target, _duration);
  Configure(*t);
  return t;
}
engine::TweenPtr TWAction::Wait(const engine::Rigidbody& target) const {
  engine::TweenPtr t = WaitOn(target, _duration);
  Configure(*t);
  return t;
}
