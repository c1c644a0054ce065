#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class Rigidbody;
namespace gui {
class Widget;
}  // namespace gui
}  // namespace engine

// An animation described once and run on a target by the tween wrapper (tw::RunTween,
// tw::RunTweenX): it makes the tween for a widget, a rigid body or an object's transform. The
// family of actions (move, scale, fade, count, call back, sequence) builds on it. A subclass
// that overrides some of the ApplyTween overloads brings the others in with
// `using TWAction::ApplyTween;`.
class TWAction {
 public:
  virtual ~TWAction() = default;

  virtual engine::TweenPtr ApplyTween(engine::gui::Widget& target) = 0;
  // An empty tween that only takes the action's duration.
  virtual engine::TweenPtr ApplyTween(engine::Rigidbody& target);
  virtual engine::TweenPtr ApplyTween(engine::Object& target) = 0;
  // Appends the tween to the sequence.
  virtual void ApplySequence(engine::Sequence& sequence, const engine::TweenPtr& tween);
  // Whether a sequence starts this action's tween before the action adds itself; a delay and a
  // sequence callback add themselves without one (ApplySequence then gets null).
  virtual bool TweenInSequence() const { return true; }

  TWAction& SetLoop(int loop) {
    _loop = loop;
    return *this;
  }
  TWAction& SetDelay(float delay) {
    _delay = delay;
    return *this;
  }
  TWAction& SetEase(engine::Ease ease) {
    _ease = ease;
    return *this;
  }
  float duration() const { return _duration; }
  engine::Ease ease() const { return _ease; }
  int loop() const { return _loop; }
  float delay() const { return _delay; }

 protected:
  explicit TWAction(float duration) : _duration(duration) {}
  // Gives a made tween the action's ease, loops and delay.
  void Configure(engine::Tween& tween) const;
  // Starts nothing on a kind of target the action does not drive: logs "Failed to start
  // <action> on <kind>: not supported" and gives null, which the wrapper passes on.
  engine::TweenPtr NotSupported(const char* kind) const;
  // An empty tween of the action's duration on the target, configured.
  engine::TweenPtr Wait(const engine::gui::Widget& target) const;
  engine::TweenPtr Wait(const engine::Object& target) const;
  engine::TweenPtr Wait(const engine::Rigidbody& target) const;

  float _duration;
  engine::Ease _ease = engine::Ease::Linear;
  int _loop = 0;
  float _delay = 0;
};
