#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;

namespace detail {

// Axis-aligned box in the plane; the broad phase and the per-path pre-tests use it.
struct Box2 {
  Vec2 lo{1e30f, 1e30f};
  Vec2 hi{-1e30f, -1e30f};
  void Grow(Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Box2 Inflated(float r) const { return {{lo.x - r, lo.y - r}, {hi.x + r, hi.y + r}}; }
  bool Overlaps(const Box2& o) const {
    return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y;
  }
};

// An object's local-to-world map in the plane: origin plus the images of the local x and y axes.
// Built from TransformPoint, so it matches the hierarchy exactly (scale, rotation about z,
// position).
struct Affine2 {
  Vec2 origin, ex{1, 0}, ey{0, 1};
  Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  static Affine2 Of(const Object& o);
};

// A collider's shape at the current world transforms.
struct WorldShape {
  enum class Kind { Polygon, Capsule };
  Kind kind = Kind::Polygon;
  std::vector<std::vector<Vec2>> paths;  // polygon: closed outlines, each a filled region (union)
  std::vector<Box2> pathBoxes;
  Vec2 a, b;         // capsule: the core segment
  float radius = 0;  // capsule: distance from the core segment
  Box2 box;          // whole shape; a point box at the centre when there is no area
};

// Exact overlap of two shapes; touching boundaries count as overlapping.
bool Overlap(const WorldShape& s, const WorldShape& t);

// Geometry primitives, exposed for tests.
bool SegmentsIntersect(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2);
float SegmentSegmentDistanceSq(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2);
bool PointInPolygon(Vec2 p,
                    const std::vector<Vec2>& path);  // even-odd rule; concave outlines allowed

}  // namespace detail
}  // namespace engine
