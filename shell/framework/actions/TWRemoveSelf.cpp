/*
 * Waits, then removes the target from the tween's completion callback. The callback looks the
 * target up again through a Ref, and one already gone or disposed is skipped.
 */
#include "shell/framework/actions/TWRemoveSelf.h"

#include "engine/gui/Widget.h"
#include "engine/physics/Rigidbody.h"

using engine::TweenPtr;

TweenPtr TWRemoveSelf::ApplyTween(engine::gui::Widget& target) {
  TweenPtr t = Wait(target);
  engine::Ref<engine::gui::Widget> ref(&target);
  t->OnComplete([ref] {
    if (engine::gui::Widget* w = ref.get(); w && !w->isDisposed()) w->Dispose();
  });
  return t;
}

TweenPtr TWRemoveSelf::ApplyTween(engine::Object& target) {
  TweenPtr t = Wait(target);
  engine::Ref<engine::Object> ref(&target);
  t->OnComplete([ref] {
    if (engine::Object* o = ref.get()) engine::Object::Destroy(o);
  });
  return t;
}

// The body's whole object goes, through the object form.
TweenPtr TWRemoveSelf::ApplyTween(engine::Rigidbody& target) {
  return ApplyTween(target.gameObject());
}
