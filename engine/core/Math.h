/*
 * Supplies small value types for vectors, colours, rectangles and boxes, with the scalar helpers
 * that go with them. Angles are passed in degrees and become radians only inside RotateDeg.
 * Division operators do not test for zero, so a caller that may have a zero divisor must check
 * first. Of the functions named Lerp, only the one in Mathf clamps t.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  // Compares the floats exactly; Mathf::Approximately is the choice for computed values.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit, so 2D code passes a Vec2
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  // t is not clamped: going from 0 to 10 with t = 1.5 gives 15.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // With t outside 0..1 a channel can leave the range of its two end colours.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: minimum corner
  // All four edges are inclusive, so a point on the border shared by two adjacent rectangles lies
  // in both, and a rectangle of zero size still contains its corner.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box in world space.
struct Bounds {
  Vec3 center;
  Vec3 extents;  // half size
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr Vec3 size() const { return extents * 2; }
  // Expects lo <= hi on each axis; swapped corners would give negative extents and turn min() and
  // max() around. For lo 2 and hi 6 the center is 4 and the extent 2.
  void SetMinMax(Vec3 lo, Vec3 hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  // Grows from what the box already covers. A default Bounds is a point at the origin, so adding
  // (4, 2, 0) gives center (2, 1, 0) and extents (2, 1, 0), with the origin still inside. To start
  // elsewhere, set the center first.
  void Encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  // Two opposite corners are enough, because both boxes are aligned to the axes.
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  // The boxes meet only if their ranges overlap on all three axes. Touching counts, which lets
  // flat 2D boxes at the same z pass the z test.
  constexpr bool Intersects(const Bounds& b) const {
    Vec3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
  }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// A NaN fails both comparisons and is returned as it is.
inline constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance scales with the larger magnitude but never drops below 1e-6: near 1000 it is about
// 0.001, and for values below 1 it is a fixed 1e-6.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Rounds halves to the even neighbour (2.5 -> 2), the engine's integer rounding.
inline float Round(float v) { return std::nearbyint(v); }
// A whole float to int, saturating at the int range (NaN gives 0): a cast out of range is
// undefined behaviour, and a stray infinity must not become one.
inline int SaturateToInt(double whole) {
  // Taking a double matters for the limits: it holds both ends of the int range exactly, while a
  // float would round 2147483647 up to 2147483648.
  if (std::isnan(whole)) return 0;
  constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (whole <= lo) return lo;
  if (whole >= hi) return hi;
  return static_cast<int>(whole);
}
inline int RoundToInt(float v) { return SaturateToInt(std::nearbyint(v)); }
// Rounds towards minus infinity, unlike a plain cast: -1.5 gives -2, not -1.
inline int FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
inline int CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }
// Floor makes negative input wrap upwards: for t = -30 and length 360 the quotient floors to -1,
// so the result is 330. The clamp catches rounding that lands just outside the range. The length
// must be positive.
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Gives the shorter signed turn, above -180 and up to 180. From 350 to 10 the difference -340
// wraps to 20; from 10 to 350 it is 340, which becomes -20. A half turn comes out as +180.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// Lands exactly on the target once it is within maxDelta, so repeated calls settle instead of
// swinging around it. A negative maxDelta moves away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Mathf

// Rotation about z by degrees (counter-clockwise for positive angles).
inline Vec2 RotateDeg(Vec2 v, float degrees) {
  // The standard functions take radians. (1, 0) turned by 90 degrees gives (0, 1) up to rounding.
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
