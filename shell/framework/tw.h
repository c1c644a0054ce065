#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/tween/Tween.h"

class TWAction;
namespace engine {
class Object;
class Rigidbody;
namespace gui {
class Widget;
}  // namespace gui
}  // namespace engine

// The shell's facade over the tween library. Callers describe an animation as a TWAction and run
// it on a target; the wrapper remembers every tween per target so a screen can stop all of an
// object's animations, and it kills a widget's tweens when the widget is disposed (their
// completion callbacks never run).
//
// RunTweenX starts manual tweens (UpdateType::Manual): the library does not advance them; only
// UpdateTweenX does, which the player loop calls while it runs, so they stand still while a
// shell dialog is open and go on from there. Widgets key their registries by identity, objects
// and rigid bodies by the object's id (a body's tweens are its object's). The registries live
// with the engine; every tween leaves them when it is killed (completed, stopped, disposed or
// cleared).
class tw final {
 public:
  // How counters format numbers.
  enum class NumberMode { Normal = 0, KMBT = 1, Currency = 2, Thousand = 3, ThousandAtom = 4 };

  static engine::TweenPtr RunTween(engine::gui::Widget& target, TWAction& action);
  static engine::TweenPtr RunTween(engine::Object& target, TWAction& action);
  static engine::TweenPtr RunTweenX(engine::gui::Widget& target, TWAction& action);
  static engine::TweenPtr RunTweenX(engine::Object& target, TWAction& action);
  static engine::TweenPtr RunTweenX(engine::Rigidbody& target, TWAction& action);

  // Kills the target's tweens, automatic and manual, without their kill callbacks.
  static void StopAllTween(engine::gui::Widget& target);
  static void StopAllTween(engine::Object& target);
  // Kills every remembered tween, without kill callbacks, and forgets all.
  static void ClearAllTween();
  // Moves every manual tween on by dt seconds; those that end are killed and leave the list.
  static void UpdateTweenX(float dt);

  // What empty tweens animate: a value that reads 0 and ignores writes.
  static float EmptyFloatGetter() { return 0; }
  static void EmptyFloatSetter(float /*value*/) {}
  // A tween that only takes time.
  static engine::TweenPtr EmptyTween(float duration);

  // What the registries hold, for checks.
  struct Counts {
    size_t widgetsA = 0;  // widgets with automatic tweens
    size_t widgetsX = 0;  // widgets with manual tweens
    size_t manual = 0;    // manual tweens listed, in start order
    size_t objectsB = 0;  // objects with automatic tweens
    size_t objectsY = 0;  // objects or bodies with manual tweens
    bool empty() const { return !widgetsA && !widgetsX && !manual && !objectsB && !objectsY; }
  };
  static Counts counts();
  static size_t TweenCount(const engine::gui::Widget& target);  // automatic and manual
  static size_t TweenCount(const engine::Object& target);
};
