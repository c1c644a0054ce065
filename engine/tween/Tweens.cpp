/*
 * Builds the tweens for values, transforms, punches, shakes and paths. A factory wraps a getter
 * and setter, or an object pointer, in a plugin, and Register puts that into a Tweener and hands
 * it to the TweenManager. When the tween starts, the plugin's Startup reads the start value; after
 * that, Apply writes the value for the eased progress. Tweens on an Object also go through
 * OnObject, which ties them to the object's life, because the lambdas and RotatePlugin hold raw
 * pointers to it.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

// --- arithmetic over the tweened types -------------------------------------------------------

Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color operator*(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Moves start by the finished incremental cycles, then by the eased part of the current one: start
// 10, change 5, loop 2 and eased 0.5 give base 20 and result 22.5.
template <class T>
T Step(T start, T change, float eased, int64_t loop) {
  // start + change * (loop + eased), exact at the end of a cycle.
  const T base = loop == 0 ? start : start + change * static_cast<float>(loop);
  return eased == 1.0f ? base + change : base + change * eased;
}

// The tween waits in the manager's pending list until the next pass, so the caller can still chain
// settings such as SetDelay or SetRelative before it starts.
TweenPtr Register(std::unique_ptr<detail::TweenPlugin> plugin, float duration) {
  auto t = std::make_shared<Tweener>(std::move(plugin), duration);
  TweenManager::Get().Add(t);
  return t;
}

// --- plugins ---------------------------------------------------------------------------------

template <class T>
class ValuePlugin final : public detail::TweenPlugin {
 public:
  ValuePlugin(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  // Without a getter the start is T{}. An end of 10 from a start of 4 gives a change of 6, or of
  // 10 when relative. Incremental loops add the change again per cycle.
  void Startup(bool relative) override {
    start_ = get_ ? get_() : T{};
    change_ = relative ? end_ : end_ - start_;
  }
  void Apply(float eased, int64_t loop) override {
    if (set_) set_(Step(start_, change_, eased, loop));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T end_, start_{}, change_{};
};

// Integers interpolate as doubles and round, so large counts stay exact.
class IntPlugin final : public detail::TweenPlugin {
 public:
  IntPlugin(std::function<int()> get, std::function<void(int)> set, int end, bool onChangeOnly)
      : get_(std::move(get)), set_(std::move(set)), end_(end), onChangeOnly_(onChangeOnly) {}
  void Startup(bool relative) override {
    start_ = get_ ? get_() : 0;
    // Both operands are doubles, so a span wider than int, such as -2000000000 to 2000000000, does
    // not overflow.
    change_ = relative ? static_cast<double>(end_) : static_cast<double>(end_) - start_;
  }
  void Apply(float eased, int64_t loop) override {
    const double v = start_ + change_ * (static_cast<double>(loop) + eased);
    // An endless incremental count stops at the end of int.
    const int i = Mathf::SaturateToInt(std::nearbyint(v));
    // hasLast_ lets the first value through even when it equals the initial last_ of 0. Values of
    // 0.1, 0.4 and 0.6 then report 0 and 1, not 0 twice.
    if (onChangeOnly_ && hasLast_ && i == last_) return;
    hasLast_ = true;
    last_ = i;
    if (set_) set_(i);
  }

 private:
  std::function<int()> get_;
  std::function<void(int)> set_;
  int end_;
  bool onChangeOnly_;
  double start_ = 0, change_ = 0;
  bool hasLast_ = false;
  int last_ = 0;
};

// Tweens one angle in degrees. o_ is a raw pointer: the object must be set as the tween's target,
// so that Goto and Tweener::Render leave the plugin alone once the object is destroyed.
class RotatePlugin final : public detail::TweenPlugin {
 public:
  RotatePlugin(Object& o, bool local, float degrees, RotateMode mode)
      : o_(&o), local_(local), value_(degrees), mode_(mode) {}
  void Startup(bool relative) override {
    const float current = local_ ? o_->localRotation() : o_->rotation();
    if (relative) {
      start_ = current;
      end_ = current + value_;
    } else if (mode_ == RotateMode::Beyond360) {
      // Stored angles are not wrapped; a turn that ended at -360 starts the next one from 0.
      float s = std::fmod(current, 360.0f);
      // fmod keeps the sign of current, so -90 becomes 270 here.
      if (s < 0) s += 360.0f;
      // A tiny negative remainder plus 360 can round to exactly 360.0f, which has to count as 0.
      if (s >= 360.0f) s -= 360.0f;
      start_ = s;
      // The end is the given angle itself, not wrapped: from a stored 450 to 360 the start is 90
      // and the turn covers 270 degrees.
      end_ = value_;
    } else {
      start_ = current;
      end_ = current + Mathf::DeltaAngle(current, value_);
    }
  }
  void Apply(float eased, int64_t loop) override {
    const float v = Step(start_, end_ - start_, eased, loop);
    if (local_)
      o_->SetLocalRotation(v);
    else
      o_->SetRotation(v);
  }

 private:
  Object* o_;
  bool local_;
  float value_;
  RotateMode mode_;
  float start_ = 0, end_ = 0;
};

// Offsets at evenly spaced keys between a start and an end of zero.
class KeyedOffsets {
 public:
  void Set(std::vector<Vec3> keys, bool smooth) {
    keys_ = std::move(keys);
    smooth_ = smooth;
  }
  // Finds the segment that holds u and blends its two keys. With 5 keys, u = 0.6 gives x = 2.4, so
  // segment 2 at 0.4. For u = 1 the cap keeps segment 3 with f = 1, which is the last key. Fewer
  // than two keys mean no offset.
  Vec3 At(float u) const {
    if (keys_.size() < 2) return {};
    u = Mathf::Clamp01(u);
    const float x = u * static_cast<float>(keys_.size() - 1);
    const size_t k = std::min(static_cast<size_t>(x), keys_.size() - 2);
    float f = x - static_cast<float>(k);
    // The cosine makes the motion slow down around the keys: f = 0.25 becomes about 0.15.
    if (smooth_) f = (1 - std::cos(f * Mathf::PI)) / 2;
    return keys_[k] + (keys_[k + 1] - keys_[k]) * f;
  }

 private:
  std::vector<Vec3> keys_;
  bool smooth_ = false;
};

// Number of segments between keys: vibrato 10 over 0.5 seconds gives 5. The minimum of 2 leaves at
// least one key between the zero ends and keeps the divisors in PunchPlugin (n - 1) and Fade
// (count) above zero.
int Swings(int vibrato, float duration) {
  // Capped: every swing is a key, and a huge (or infinite) duration must not ask for billions.
  constexpr float kMaxSwings = 10000;
  float swings = static_cast<float>(std::max(0, vibrato)) * duration;
  if (!(swings >= 0)) swings = 0;  // a negative or NaN duration
  return std::max(2, static_cast<int>(std::min(swings, kMaxSwings)));
}

// Swings a value around its start and back. The keys are built in the constructor, since they do
// not depend on the start value. Apply ignores the loop number, so Incremental loops replay like
// Restart.
class PunchPlugin final : public detail::TweenPlugin {
 public:
  PunchPlugin(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
              int vibrato, float elasticity)
      : get_(std::move(get)), set_(std::move(set)) {
    const int n = Swings(vibrato, duration);
    const float back = Mathf::Clamp01(elasticity);
    std::vector<Vec3> keys{Vec3{}};
    // Odd keys go along the punch, even ones against it and scaled by back. For n = 5 the sizes
    // are 1, 0.75, 0.5 and 0.25, the second and fourth reversed. With elasticity 0 the reversed
    // keys are zero, so the value does not swing past its start.
    for (int k = 1; k < n; ++k) {
      const float size =
          static_cast<float>(n - k) / static_cast<float>(n - 1);  // 1 down to 1/(n-1)
      keys.push_back(punch * (k % 2 == 1 ? size : -size * back));
    }
    keys.push_back(Vec3{});
    offsets_.Set(std::move(keys), true);
  }
  void Startup(bool) override { start_ = get_(); }
  void Apply(float eased, int64_t) override { set_(start_ + offsets_.At(eased)); }

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  KeyedOffsets offsets_;
  Vec3 start_;
};

// Directions for a shake: each roughly opposite the previous, strayed by up to randomness.
std::vector<float> ShakeAngles(int count, float randomness) {
  std::vector<float> angles;
  float a = Random::Range(0.0f, 360.0f);
  for (int k = 0; k < count; ++k) {
    // Half a turn plus the stray: randomness 0 keeps the shake on one line, 180 lets the next
    // direction fall anywhere. The sum is not wrapped, which cos and sin do not need.
    if (k > 0) a += 180.0f + Random::Range(-randomness, randomness);
    angles.push_back(a * Mathf::Deg2Rad);
  }
  return angles;
}

// Strength factor of key k. With count 4 and fadeOut the factors are 1, 0.75, 0.5 and 0.25; the
// closing zero key comes after them.
float Fade(int k, int count, bool fadeOut) {
  return fadeOut ? static_cast<float>(count - k) / static_cast<float>(count) : 1.0f;
}

// Shakes a value (a position, or a rotation in x) through offsets that start and end at zero.
class ShakePlugin final : public detail::TweenPlugin {
 public:
  ShakePlugin(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength, int swings,
              float randomness, bool fadeOut)
      : get_(std::move(get)),
        set_(std::move(set)),
        strength_(strength),
        swings_(swings),
        randomness_(randomness),
        fadeOut_(fadeOut) {}
  // The random keys are drawn once, when the tween starts, so later loops repeat the same shake.
  void Startup(bool) override {
    start_ = get_();
    // Counts the keys between the zero ends: 6 swings give 5 random keys, 7 keys in total and so 6
    // segments.
    const int count = swings_ - 1;
    std::vector<float> angles = ShakeAngles(count, randomness_);
    std::vector<Vec3> keys{Vec3{}};
    for (int k = 0; k < count; ++k) {
      const float f = Fade(k, count, fadeOut_);
      keys.push_back(
          Vec3{std::cos(angles[k]) * strength_.x * f, std::sin(angles[k]) * strength_.y * f, 0});
    }
    keys.push_back(Vec3{});
    offsets_.Set(std::move(keys), false);
  }
  void Apply(float eased, int64_t) override { set_(start_ + offsets_.At(eased)); }

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  Vec3 strength_;
  int swings_;
  float randomness_;
  bool fadeOut_;
  Vec3 start_;
  KeyedOffsets offsets_;
};

// Moves along the start position and the given points. Startup builds way_ and a table of arc
// lengths; Apply turns eased progress into a distance, that into a curve parameter, and that into
// a point, so unevenly spaced points do not change the speed. Eased values outside [0, 1] stop at
// the path's ends.
class PathPlugin final : public detail::TweenPlugin {
 public:
  PathPlugin(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> points,
             PathType type, int resolution)
      : get_(std::move(get)),
        set_(std::move(set)),
        points_(std::move(points)),
        type_(type),
        resolution_(std::max(1, resolution)) {}

  void Startup(bool relative) override {
    const Vec3 start = get_ ? get_() : Vec3{};
    auto at = [&](const Vec3& p) { return relative ? start + p : p; };
    way_.assign(1, start);
    controls_.clear();
    if (type_ == PathType::CubicBezier) {
      // Points come in threes: the segment's end, then its first and second control point. An
      // incomplete last group is left out, so 7 points make 2 segments.
      for (size_t i = 0; i + 2 < points_.size(); i += 3) {
        way_.push_back(at(points_[i]));
        controls_.push_back({at(points_[i + 1]), at(points_[i + 2])});
      }
    } else {
      for (const Vec3& p : points_) way_.push_back(at(p));
    }
    // Arc length table: (segment + parameter, length so far) at every sample.
    samples_.clear();
    samples_.push_back({0, 0});
    // Length grows evenly along a straight line, so one sample per segment is enough there. Curves
    // are measured as chords between samples; a higher resolution_ gives a steadier speed for more
    // work in Startup.
    const int per = type_ == PathType::Linear ? 1 : resolution_;
    float length = 0;
    Vec3 prev = way_[0];
    for (size_t seg = 0; seg + 1 < way_.size(); ++seg) {
      for (int i = 1; i <= per; ++i) {
        const float param =
            static_cast<float>(seg) + static_cast<float>(i) / static_cast<float>(per);
        const Vec3 p = PointAt(param);
        length += Vec3::Distance(prev, p);
        samples_.push_back({param, length});
        prev = p;
      }
    }
  }

  void Apply(float eased, int64_t) override {
    // With no segment the path is just its start. PointAt needs at least two way points, so it
    // must not be called then.
    const Vec3 p = way_.size() < 2
                       ? way_[0]
                       : PointAt(ParamAtLength(Mathf::Clamp01(eased) * samples_.back().length));
    if (set_) set_(p);
  }

 private:
  struct Sample {
    float param, length;
  };

  // Inverts the length table. Lengths do not decrease, so lower_bound finds the first sample at or
  // beyond target, and the parameter is interpolated from the one before it: between (1.0, 4) and
  // (1.5, 6), target 5 gives 1.25. A path of zero length yields its last parameter.
  float ParamAtLength(float target) const {
    if (samples_.back().length <= 0) return samples_.back().param;
    auto it = std::lower_bound(samples_.begin(), samples_.end(), target,
                               [](const Sample& s, float v) { return s.length < v; });
    if (it == samples_.begin()) return 0;
    if (it == samples_.end()) return samples_.back().param;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.length - a.length;
    return span <= 0 ? b.param : a.param + (b.param - a.param) * (target - a.length) / span;
  }

  Vec3 PointAt(float param) const {
    const size_t last = way_.size() - 1;
    // The cap makes the final parameter the end of the last segment: with 4 way points, param 3
    // gives segment 2 and t = 1.
    size_t seg = std::min(static_cast<size_t>(std::max(0.0f, param)), last - 1);
    const float t = Mathf::Clamp01(param - static_cast<float>(seg));
    const Vec3 p1 = way_[seg], p2 = way_[seg + 1];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
    if (type_ == PathType::CubicBezier) {
      const Vec3 c1 = controls_[seg].first, c2 = controls_[seg].second;
      const float u = 1 - t;
      return p1 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p2 * (t * t * t);
    }
    // Uniform Catmull-Rom; the ends get mirrored neighbours.
    const Vec3 p0 = seg > 0 ? way_[seg - 1] : p1 * 2.0f - p2;
    const Vec3 p3 = seg + 2 <= last ? way_[seg + 2] : p2 * 2.0f - p1;
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
  }

  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::vector<Vec3> points_;
  PathType type_;
  int resolution_;
  std::vector<Vec3> way_;
  std::vector<std::pair<Vec3, Vec3>> controls_;  // CubicBezier: per segment
  std::vector<Sample> samples_;
};

// The target has to be set here: get and set hold a raw pointer to o, and the life attached by
// SetTarget is what stops them from being called after o is destroyed.
template <class T>
TweenPtr OnObject(Object& o, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration) {
  TweenPtr t = detail::MakeValueTween(std::move(get), std::move(set), end, duration);
  t->SetTarget(o);
  return t;
}

TweenPtr OnObject(Object& o, std::unique_ptr<detail::TweenPlugin> plugin, float duration) {
  TweenPtr t = Register(std::move(plugin), duration);
  t->SetTarget(o);
  return t;
}

}  // namespace

// --- values ----------------------------------------------------------------------------------

namespace detail {
TweenPtr MakeValueTween(std::function<float()> get, std::function<void(float)> set, float end,
                        float duration) {
  return Register(std::make_unique<ValuePlugin<float>>(std::move(get), std::move(set), end),
                  duration);
}
TweenPtr MakeValueTween(std::function<int()> get, std::function<void(int)> set, int end,
                        float duration) {
  // The false makes the setter run on each render, even when the rounded value is unchanged;
  // Tweens::Int passes true instead.
  return Register(std::make_unique<IntPlugin>(std::move(get), std::move(set), end, false),
                  duration);
}
TweenPtr MakeValueTween(std::function<double()> get, std::function<void(double)> set, double end,
                        float duration) {
  return Register(std::make_unique<ValuePlugin<double>>(std::move(get), std::move(set), end),
                  duration);
}
TweenPtr MakeValueTween(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                        float duration) {
  return Register(std::make_unique<ValuePlugin<Vec2>>(std::move(get), std::move(set), end),
                  duration);
}
TweenPtr MakeValueTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                        float duration) {
  return Register(std::make_unique<ValuePlugin<Vec3>>(std::move(get), std::move(set), end),
                  duration);
}
TweenPtr MakeValueTween(std::function<Color()> get, std::function<void(Color)> set, Color end,
                        float duration) {
  return Register(std::make_unique<ValuePlugin<Color>>(std::move(get), std::move(set), end),
                  duration);
}
}  // namespace detail

// The getter returns the fixed from, so with SetRelative the end becomes from + to: 2 and 5 end at
// 7.
TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return detail::MakeValueTween([from] { return from; }, std::move(onValue), to, duration);
}

TweenPtr Tweens::Int(int from, int to, float duration, std::function<void(int)> onStep) {
  return Register(std::make_unique<IntPlugin>([from] { return from; }, std::move(onStep), to, true),
                  duration);
}

// --- transforms ------------------------------------------------------------------------------

namespace {
enum class Axis { X, Y, Z };
float& Pick(Vec3& v, Axis a) { return a == Axis::X ? v.x : (a == Axis::Y ? v.y : v.z); }

// The setter reads the current vector again and replaces one component, so tweens of different
// axes can run on one object together. A vector kept from the start would undo the others'
// changes.
TweenPtr MoveAxis(Object& o, Axis a, bool local, float to, float duration) {
  Object* p = &o;
  return OnObject<float>(
      o,
      [p, a, local] {
        Vec3 v = local ? p->localPosition() : p->position();
        return Pick(v, a);
      },
      [p, a, local](float x) {
        Vec3 v = local ? p->localPosition() : p->position();
        Pick(v, a) = x;
        if (local)
          p->SetLocalPosition(v);
        else
          p->SetPosition(v);
      },
      to, duration);
}

// Reads the scale again before each write for the same reason as MoveAxis.
TweenPtr ScaleAxis(Object& o, Axis a, float to, float duration) {
  Object* p = &o;
  return OnObject<float>(
      o,
      [p, a] {
        Vec3 v = p->localScale();
        return Pick(v, a);
      },
      [p, a](float x) {
        Vec3 v = p->localScale();
        Pick(v, a) = x;
        p->SetLocalScale(v);
      },
      to, duration);
}
}  // namespace

// Writes the whole vector, so a single-axis move running on the same object competes with it, and
// the one applied later in the pass wins on that axis.
TweenPtr Tweens::Move(Object& o, Vec3 to, float duration) {
  Object* p = &o;
  return OnObject<Vec3>(
      o, [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, to, duration);
}
TweenPtr Tweens::MoveX(Object& o, float to, float duration) {
  return MoveAxis(o, Axis::X, false, to, duration);
}
TweenPtr Tweens::MoveY(Object& o, float to, float duration) {
  return MoveAxis(o, Axis::Y, false, to, duration);
}
TweenPtr Tweens::MoveZ(Object& o, float to, float duration) {
  return MoveAxis(o, Axis::Z, false, to, duration);
}

TweenPtr Tweens::LocalMove(Object& o, Vec3 to, float duration) {
  Object* p = &o;
  return OnObject<Vec3>(
      o, [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, to, duration);
}
TweenPtr Tweens::LocalMoveX(Object& o, float to, float duration) {
  return MoveAxis(o, Axis::X, true, to, duration);
}
TweenPtr Tweens::LocalMoveY(Object& o, float to, float duration) {
  return MoveAxis(o, Axis::Y, true, to, duration);
}
TweenPtr Tweens::LocalMoveZ(Object& o, float to, float duration) {
  return MoveAxis(o, Axis::Z, true, to, duration);
}

TweenPtr Tweens::Scale(Object& o, float to, float duration) {
  return Scale(o, Vec3{to, to, to}, duration);
}
TweenPtr Tweens::Scale(Object& o, Vec3 to, float duration) {
  Object* p = &o;
  return OnObject<Vec3>(
      o, [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to, duration);
}
TweenPtr Tweens::ScaleX(Object& o, float to, float duration) {
  return ScaleAxis(o, Axis::X, to, duration);
}
TweenPtr Tweens::ScaleY(Object& o, float to, float duration) {
  return ScaleAxis(o, Axis::Y, to, duration);
}
TweenPtr Tweens::ScaleZ(Object& o, float to, float duration) {
  return ScaleAxis(o, Axis::Z, to, duration);
}

TweenPtr Tweens::Rotate(Object& o, float degrees, float duration, RotateMode mode) {
  return OnObject(o, std::make_unique<RotatePlugin>(o, false, degrees, mode), duration);
}
TweenPtr Tweens::LocalRotate(Object& o, float degrees, float duration, RotateMode mode) {
  return OnObject(o, std::make_unique<RotatePlugin>(o, true, degrees, mode), duration);
}

// --- special motions -------------------------------------------------------------------------

TweenPtr Tweens::PunchScale(Object& o, Vec3 punch, float duration, int vibrato, float elasticity) {
  // duration goes in twice: the plugin derives the number of swings from it, and the tween takes
  // it as its length.
  Object* p = &o;
  return OnObject(o,
                  std::make_unique<PunchPlugin>([p] { return p->localScale(); },
                                                [p](Vec3 v) { p->SetLocalScale(v); }, punch,
                                                duration, vibrato, elasticity),
                  duration);
}

TweenPtr Tweens::PunchPosition(Object& o, Vec3 punch, float duration, int vibrato,
                               float elasticity) {
  Object* p = &o;
  return OnObject(o,
                  std::make_unique<PunchPlugin>([p] { return p->localPosition(); },
                                                [p](Vec3 v) { p->SetLocalPosition(v); }, punch,
                                                duration, vibrato, elasticity),
                  duration);
}

TweenPtr Tweens::ShakePosition(Object& o, float duration, Vec3 strength, int vibrato,
                               float randomness, bool fadeOut) {
  Object* p = &o;
  return OnObject(o,
                  std::make_unique<ShakePlugin>([p] { return p->localPosition(); },
                                                [p](Vec3 v) { p->SetLocalPosition(v); }, strength,
                                                Swings(vibrato, duration),
                                                std::clamp(randomness, 0.0f, 180.0f), fadeOut),
                  duration);
}

TweenPtr Tweens::Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  // No target is set here, so whatever getter and setter refer to must outlive the tween, unless
  // the caller ties it with SetTarget.
  return Register(std::make_unique<ShakePlugin>(std::move(getter), std::move(setter), strength,
                                                Swings(vibrato, duration),
                                                std::clamp(randomness, 0.0f, 180.0f), fadeOut),
                  duration);
}

TweenPtr Tweens::ShakeRotation(Object& o, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
  // The angle rides in x; a zero y strength keeps the other axis still.
  Object* p = &o;
  // ShakePlugin multiplies x by the cosine of a random direction, so strength is the upper limit
  // of a swing in degrees, not the size of each one.
  return OnObject(o,
                  std::make_unique<ShakePlugin>(
                      [p] {
                        return Vec3{p->localRotation(), 0, 0};
                      },
                      [p](Vec3 v) { p->SetLocalRotation(v.x); }, Vec3{strength, 0, 0},
                      Swings(vibrato, duration), std::clamp(randomness, 0.0f, 180.0f), fadeOut),
                  duration);
}

TweenPtr Tweens::Path(Object& o, std::vector<Vec3> points, float duration, PathType type,
                      int resolution) {
  Object* p = &o;
  // The points are positions in the space of position(), or offsets from the object's start
  // position when the tween is relative.
  return OnObject(o,
                  std::make_unique<PathPlugin>([p] { return p->position(); },
                                               [p](Vec3 v) { p->SetPosition(v); },
                                               std::move(points), type, resolution),
                  duration);
}

TweenPtr Tweens::LocalPath(Object& o, std::vector<Vec3> points, float duration, PathType type,
                           int resolution) {
  Object* p = &o;
  return OnObject(o,
                  std::make_unique<PathPlugin>([p] { return p->localPosition(); },
                                               [p](Vec3 v) { p->SetLocalPosition(v); },
                                               std::move(points), type, resolution),
                  duration);
}

TweenPtr Tweens::Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                      std::vector<Vec3> points, float duration, PathType type, int resolution) {
  // As with Shake, no target is set. An empty getter makes the path start at Vec3{}.
  return Register(std::make_unique<PathPlugin>(std::move(getter), std::move(setter),
                                               std::move(points), type, resolution),
                  duration);
}

}  // namespace engine
