/*
 * Builds a fresh tween sequence from the list of tracks on each Play, and ends it through Stop or
 * the destructor. Each track whose target is found becomes one tween that passes its current value
 * to Write, which sets the matching widget property.
 */
#include "engine/gui/Transition.h"

#include <algorithm>

#include "engine/gui/Panel.h"
#include "engine/tween/Tweens.h"

namespace engine::gui {
namespace {

void Write(Widget& w, TransitionProperty p, Vec2 v) {
  switch (p) {
    case TransitionProperty::XY:
      w.SetXY(v);
      break;
    case TransitionProperty::Size:
      w.SetSize(v);
      break;
    case TransitionProperty::Scale:
      w.SetScale(v);
      break;
    case TransitionProperty::Alpha:
      w.SetAlpha(v.x);
      break;
    case TransitionProperty::Rotation:
      w.SetRotation(v.x);
      break;
  }
}

}  // namespace

Transition::~Transition() {
  // The owner goes: its tracks must not write into it any more.
  if (sequence_) sequence_->Kill();
}

float Transition::totalDuration() const {
  float end = 0;
  for (const TransitionItem& i : items_) end = std::max(end, i.time + i.duration);
  return end;
}

void Transition::Play(std::function<void()> onComplete, int times, float delay) {
  Stop(false, false);
  sequence_ = Sequence::Create();
  for (const TransitionItem& item : items_) {
    Widget* target = item.target.empty() ? &owner_ : owner_.GetChildByPath(item.target);
    if (!target) continue;  // reported when the package was read
    const Vec2 from = item.from;
    const TransitionProperty prop = item.property;
    // Starts from the stored value and not the widget's current one, so a replay begins the same
    // wherever the last play stopped.
    TweenPtr t = Tweens::To<Vec2>([from] { return from; },
                                  [w = Ref<Widget>(target), prop](Vec2 v) {
                                    // The widget may be gone before the tween ends; the write is
                                    // then dropped.
                                    if (Widget* x = w.get()) Write(*x, prop, v);
                                  },
                                  item.to, item.duration);
    t->SetEase(item.ease);
    Tweens::BindTarget(*t, *target);
    sequence_->Insert(item.time, t);
  }
  if (sequence_->partCount() == 0) sequence_->AppendInterval(0);
  Tweens::BindTarget(*sequence_, static_cast<const Widget&>(owner_));
  // Any negative count becomes -1, endless, and 0 is raised to one play.
  sequence_->SetLoops(times < 0 ? -1 : std::max(1, times)).SetDelay(delay);
  if (onComplete) sequence_->OnComplete(std::move(onComplete));
}

void Transition::Stop(bool setToComplete, bool processCallback) {
  if (!sequence_ || !sequence_->IsActive()) return;
  // Moved out first, so a callback run by Complete already finds playing() false and can start a
  // new play.
  SequencePtr s = std::move(sequence_);
  if (!processCallback) s->OnComplete(nullptr);
  if (setToComplete)
    s->Complete();
  else
    s->Kill();
}

}  // namespace engine::gui
