#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class TWAction;
namespace engine {
enum class PathType;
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
  // The same for an action a factory made (null: nothing starts).
  using ActionPtr = std::shared_ptr<TWAction>;
  static engine::TweenPtr RunTween(engine::gui::Widget& target, const ActionPtr& action);
  static engine::TweenPtr RunTween(engine::Object& target, const ActionPtr& action);
  static engine::TweenPtr RunTweenX(engine::gui::Widget& target, const ActionPtr& action);
  static engine::TweenPtr RunTweenX(engine::Object& target, const ActionPtr& action);
  static engine::TweenPtr RunTweenX(engine::Rigidbody& target, const ActionPtr& action);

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

  // --- the action factories (the actions are in shell/framework/actions/) ---
  using Ease = engine::Ease;
  static constexpr Ease kLinear = Ease::Linear;
  // Moves in 2D leave an object's and a body's z; the form with z moves it too.
  static ActionPtr MoveTo(float duration, engine::Vec2 position, Ease ease = kLinear);
  static ActionPtr MoveTo(float duration, float x, float y, Ease ease = kLinear);
  static ActionPtr MoveTo(float duration, float x, float y, float z, Ease ease = kLinear);
  static ActionPtr MoveBy(float duration, engine::Vec2 offset, Ease ease = kLinear);
  static ActionPtr MoveBy(float duration, float x, float y, Ease ease = kLinear);
  static ActionPtr MoveBy(float duration, float x, float y, float z, Ease ease = kLinear);
  static ActionPtr MoveToX(float duration, float v, Ease ease = kLinear);
  static ActionPtr MoveToY(float duration, float v, Ease ease = kLinear);
  static ActionPtr MoveToZ(float duration, float v, Ease ease = kLinear);
  static ActionPtr MoveByX(float duration, float v, Ease ease = kLinear);
  static ActionPtr MoveByY(float duration, float v, Ease ease = kLinear);
  static ActionPtr MoveByZ(float duration, float v, Ease ease = kLinear);
  // ScaleTo always sets z (1 for the 2D forms); ScaleBy's 2D forms leave it.
  static ActionPtr ScaleTo(float duration, float scale, Ease ease = kLinear);
  static ActionPtr ScaleTo(float duration, float scaleX, float scaleY, Ease ease = kLinear);
  static ActionPtr ScaleTo(float duration, engine::Vec2 scale, Ease ease = kLinear);
  static ActionPtr ScaleTo(float duration, float scaleX, float scaleY, float scaleZ,
                           Ease ease = kLinear);
  static ActionPtr ScaleBy(float duration, float scale, Ease ease = kLinear);
  static ActionPtr ScaleBy(float duration, float x, float y, float z, Ease ease = kLinear);
  static ActionPtr ScaleBy(float duration, float scaleX, float scaleY, Ease ease = kLinear);
  static ActionPtr ScaleBy(float duration, engine::Vec2 scale, Ease ease = kLinear);
  static ActionPtr RotateTo(float duration, float rotation, Ease ease = kLinear);
  static ActionPtr RotateBy(float duration, float rotation, Ease ease = kLinear);
  static ActionPtr RotateXTo(float duration, float rotation, Ease ease = kLinear);
  static ActionPtr RotateXBy(float duration, float rotation, Ease ease = kLinear);
  static ActionPtr RotateYTo(float duration, float rotation, Ease ease = kLinear);
  static ActionPtr RotateYBy(float duration, float rotation, Ease ease = kLinear);
  static ActionPtr RotateZTo(float duration, float rotation, Ease ease = kLinear);
  static ActionPtr RotateZBy(float duration, float rotation, Ease ease = kLinear);
  static ActionPtr Shake(float duration, float strength, Ease ease = kLinear);
  // A fade is always linear: the ease is not used.
  static ActionPtr AlphaTo(float duration, float alpha, Ease ease = kLinear);
  static ActionPtr BezierFromTo(float duration, double fromX, double fromY, double toX, double toY,
                                double length1, double height1, double length2, double height2,
                                int dir);
  static ActionPtr BezierFromTo(float duration, engine::Vec3 from, engine::Vec3 to, double length1,
                                double height1, double length2, double height2, int dir);
  // A resolution below 2 becomes 1. pathMode: Ignore 0, Full3D 1, TopDown2D 2, Sidescroller2D 3.
  static ActionPtr Path(float duration, std::vector<engine::Vec3> points, Ease ease,
                        engine::PathType pathType, int pathMode, int resolution,
                        std::optional<engine::Color> gizmoColor = std::nullopt);
  static ActionPtr RemoveSelf(float duration);
  static ActionPtr Delay(float duration);
  static ActionPtr Callback(std::function<void()> callback);
  static ActionPtr Callback(float duration, std::function<void()> callback);
  static ActionPtr SeqCallback(std::function<void()> callback);
  static ActionPtr SeqCallback(float duration, std::function<void()> callback);
  static ActionPtr TextIntFromTo(float duration, int64_t from, int64_t to, NumberMode numberMode,
                                 std::string prefix = {}, std::string suffix = {},
                                 Ease ease = kLinear);
  static ActionPtr TextTemplateValueFromTo(float duration, int64_t from, int64_t to,
                                           std::string key, Ease ease = kLinear);
  static ActionPtr NumberFromTo(float duration, float from, float to,
                                std::function<void(float)> stepCallback, Ease ease = kLinear);
  static ActionPtr Sequence(std::vector<ActionPtr> actions);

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
