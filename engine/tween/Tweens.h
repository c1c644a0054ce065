#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Rotation tweens: Shortest turns the short way to the end angle (a tween to 350 from 10 goes
// -20 degrees); Beyond360 goes the literal way from the current angle, read as its equal in
// [0, 360), to the end value, so a tween to -360 is always one full clockwise turn.
enum class RotateMode { Shortest, Beyond360 };

// Linear: straight segments. CatmullRom: a curve through every point. CubicBezier: the points
// come in groups of three: a waypoint, the control point next to the previous waypoint (the
// start, for the first group), then the control point next to this waypoint; points past the
// last whole group are ignored.
enum class PathType { Linear, CatmullRom, CubicBezier };

// Anything with a colour: color() and SetColor(Color), e.g. sprite renderers and UI images.
template <class T>
concept Colorable = requires(T& t, const T& ct, Color c) {
  { ct.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};

namespace detail {
TweenPtr MakeValueTween(std::function<float()> get, std::function<void(float)> set, float end,
                        float duration);
TweenPtr MakeValueTween(std::function<int()> get, std::function<void(int)> set, int end,
                        float duration);
TweenPtr MakeValueTween(std::function<double()> get, std::function<void(double)> set, double end,
                        float duration);
TweenPtr MakeValueTween(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                        float duration);
TweenPtr MakeValueTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                        float duration);
TweenPtr MakeValueTween(std::function<Color()> get, std::function<void(Color)> set, Color end,
                        float duration);
}  // namespace detail

// Factories of tweens, all registered with the engine's TweenManager and playing at once.
// Every tween eases with kDefaultEase (OutQuad) unless SetEase says otherwise. The shortcuts
// on objects target the object (see Tween::SetTarget); the transform ones write local or world
// values as named.
class Tweens final {
 public:
  // A value over a getter and a setter: float, double (for counts beyond a float's exact
  // range), int (rounded half to even), Vec2, Vec3, Color. The start value is read when the
  // tween starts.
  template <class T>
  static TweenPtr To(std::type_identity_t<std::function<T()>> getter,
                     std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int> ||
                      std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                      std::is_same_v<T, Color>,
                  "Tweens::To animates float, double, int, Vec2, Vec3 or Color");
    return detail::MakeValueTween(std::move(getter), std::move(setter), end, duration);
  }
  // A value from one number to another, handed to onValue on every update.
  static TweenPtr Float(float from, float to, float duration, std::function<void(float)> onValue);
  // Whole numbers: onStep runs on the first update and then whenever the rounded value changes.
  static TweenPtr Int(int from, int to, float duration, std::function<void(int)> onStep);

  // Position, world and local, whole or one axis.
  static TweenPtr Move(Object& o, Vec3 to, float duration);
  static TweenPtr MoveX(Object& o, float to, float duration);
  static TweenPtr MoveY(Object& o, float to, float duration);
  static TweenPtr MoveZ(Object& o, float to, float duration);
  static TweenPtr LocalMove(Object& o, Vec3 to, float duration);
  static TweenPtr LocalMoveX(Object& o, float to, float duration);
  static TweenPtr LocalMoveY(Object& o, float to, float duration);
  static TweenPtr LocalMoveZ(Object& o, float to, float duration);
  // Local scale, uniform (all three axes) or per axis.
  static TweenPtr Scale(Object& o, float to, float duration);
  static TweenPtr Scale(Object& o, Vec3 to, float duration);
  static TweenPtr ScaleX(Object& o, float to, float duration);
  static TweenPtr ScaleY(Object& o, float to, float duration);
  static TweenPtr ScaleZ(Object& o, float to, float duration);
  // Rotation about z in degrees, world or local.
  static TweenPtr Rotate(Object& o, float degrees, float duration,
                         RotateMode mode = RotateMode::Shortest);
  static TweenPtr LocalRotate(Object& o, float degrees, float duration,
                              RotateMode mode = RotateMode::Shortest);

  // Punches swing around the start value and come back to it: the first swing reaches
  // start + punch, each later one is smaller and points the other way (scaled by elasticity,
  // 0 to 1: 0 never passes behind the start). vibrato: swings per second (at least two swings).
  static TweenPtr PunchScale(Object& o, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static TweenPtr PunchPosition(Object& o, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1);
  // Shakes jump between random offsets (engine::Random) and end at the start value. strength:
  // the largest offset per axis (x and y; position shakes keep z); vibrato: offsets per second;
  // randomness (0 to 180 degrees): how far each direction may stray from the opposite of the
  // previous one; fadeOut: offsets shrink to nothing over the duration. The offsets are drawn
  // when the tween starts. Local position and local rotation.
  static TweenPtr ShakePosition(Object& o, float duration, Vec3 strength = {1, 1, 0},
                                int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static TweenPtr ShakeRotation(Object& o, float duration, float strength = 90, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
  // A position shake over a getter and a setter (a widget's position); no target is set.
  static TweenPtr Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                        float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
  // Through the points, from the position at the start, at an even speed. CatmullRom bends
  // through every point; resolution is the number of samples per segment (at least 1) used to
  // measure its length. SetRelative makes the points offsets from the start.
  static TweenPtr Path(Object& o, std::vector<Vec3> points, float duration,
                       PathType type = PathType::Linear, int resolution = 10);
  static TweenPtr LocalPath(Object& o, std::vector<Vec3> points, float duration,
                            PathType type = PathType::Linear, int resolution = 10);
  // The same over a getter and a setter (a widget's position); no target is set.
  static TweenPtr Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
                       int resolution = 10);

  // Colour and alpha of anything Colorable. A target that is an engine Object or Component is
  // followed through its liveness; any other target must outlive the tween.
  template <Colorable T>
  static TweenPtr Tint(T& target, Color to, float duration) {
    T* p = &target;
    TweenPtr t = To<Color>([p] { return Color(p->color()); }, [p](Color c) { p->SetColor(c); }, to,
                           duration);
    BindTarget(*t, target);
    return t;
  }
  template <Colorable T>
  static TweenPtr Fade(T& target, float alpha, float duration) {
    T* p = &target;
    TweenPtr t = To<float>([p] { return Color(p->color()).a; },
                           [p](float a) {
                             Color c = p->color();
                             c.a = a;
                             p->SetColor(c);
                           },
                           alpha, duration);
    BindTarget(*t, target);
    return t;
  }

  // Ties a tween to its target the way the shortcuts do (liveness for engine objects).
  template <class T>
  static void BindTarget(Tween& tween, const T& target) {
    if constexpr (std::is_base_of_v<Trackable, T>) {
      tween.SetTarget(static_cast<const void*>(&target),
                      static_cast<const Trackable&>(target).life());
    } else {
      tween.SetTarget(static_cast<const void*>(&target));
    }
  }

  // Control of the engine's tweens (see TweenManager).
  static int KillAll(bool complete = false) { return TweenManager::Get().KillAll(complete); }
  static int Kill(const void* target, bool complete = false) {
    return TweenManager::Get().Kill(target, complete);
  }
  static int Complete(const void* target) { return TweenManager::Get().Complete(target); }
  static bool IsTweening(const void* target) { return TweenManager::Get().IsTweening(target); }
  static void ManualUpdate(float dt) { TweenManager::Get().ManualUpdate(dt); }
  static size_t activeCount() { return TweenManager::Get().activeCount(); }
};

}  // namespace engine
