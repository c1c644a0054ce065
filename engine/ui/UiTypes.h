#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Where content sits inside a rectangle (labels, layout groups).
enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0, 0.5 or 1 along x (left to right) and y (bottom to top) for an anchor.
inline Vec2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

// Inner margins of a container, in design pixels.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const Padding&) const = default;
};

// A 2D affine map p -> (a x + c y + tx, b x + d y + ty): local rect space to canvas space.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this after o: (this * o).Apply(p) == this->Apply(o.Apply(p)).
  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  static Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Scale, then rotate by degrees about z, then translate: the order of an object transform.
  static Affine2D TRS(Vec2 t, float degrees, Vec2 s) {
    const float r = degrees * Mathf::Deg2Rad;
    const float cs = degrees == 0 ? 1.0f : std::cos(r), sn = degrees == 0 ? 0.0f : std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  float Determinant() const { return a * d - b * c; }
  // False for a degenerate map (a zero scale), which then hits nothing.
  bool Invert(Affine2D& out) const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return false;
    const float id = 1.0f / det;
    out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    return true;
  }
  constexpr bool operator==(const Affine2D&) const = default;
};

// Corners in the engine's order: bottom left, top left, top right, bottom right.
using Corners = std::array<Vec2, 4>;

// The corners of a local rect carried through a map.
constexpr Corners CornersOf(const Affine2D& m, const Rect& r) {
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
          m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

inline Rect BoundsOf(const Corners& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

inline Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width),
              y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the rich-text colour names (black, blue,
// green, orange, purple, red, white, yellow). False, leaving out alone, for anything else.
bool TryParseHtmlColor(std::string_view text, Color& out);

// Colour multiplied component-wise (tints, group alpha).
constexpr Color Multiply(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

}  // namespace engine
