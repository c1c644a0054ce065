#include "engine/physics/Shape2D.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine::detail {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

float PointSegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = Vec2::Dot(ab, ab);
  float t = len2 > 0 ? Vec2::Dot(p - a, ab) / len2 : 0.0f;
  t = Mathf::Clamp01(t);
  const Vec2 d = p - (a + ab * t);
  return Vec2::Dot(d, d);
}

// Polygon paths against polygon paths. Two simple outlines overlap exactly when an edge of one
// crosses an edge of the other, or, with no crossing, one lies wholly inside the other (then any
// vertex of the inner one is inside the outer one). This holds for concave outlines too, so no
// decomposition into convex pieces is needed.
bool PolygonPolygon(const WorldShape& s, const WorldShape& t) {
  for (size_t i = 0; i < s.paths.size(); ++i) {
    const auto& p = s.paths[i];
    if (p.size() < 3) continue;
    for (size_t j = 0; j < t.paths.size(); ++j) {
      const auto& q = t.paths[j];
      if (q.size() < 3 || !s.pathBoxes[i].Overlaps(t.pathBoxes[j])) continue;
      for (size_t a = 0; a < p.size(); ++a) {
        const Vec2 p1 = p[a], p2 = p[(a + 1) % p.size()];
        for (size_t b = 0; b < q.size(); ++b)
          if (SegmentsIntersect(p1, p2, q[b], q[(b + 1) % q.size()])) return true;
      }
      if (PointInPolygon(p[0], q) || PointInPolygon(q[0], p)) return true;
    }
  }
  return false;
}

// A capsule is the set of points within radius of its core segment; it meets an outline when the
// segment starts inside it or comes within radius of one of its edges.
bool PolygonCapsule(const WorldShape& poly, const WorldShape& cap) {
  const float r2 = cap.radius * cap.radius;
  for (size_t i = 0; i < poly.paths.size(); ++i) {
    const auto& p = poly.paths[i];
    if (p.size() < 3 || !poly.pathBoxes[i].Overlaps(cap.box)) continue;
    if (PointInPolygon(cap.a, p)) return true;
    for (size_t e = 0; e < p.size(); ++e) {
      const Vec2 e1 = p[e], e2 = p[(e + 1) % p.size()];
      // The capsule's box holds every point within radius of its segment: an edge outside it is too
      // far.
      if (std::max(e1.x, e2.x) < cap.box.lo.x || std::min(e1.x, e2.x) > cap.box.hi.x ||
          std::max(e1.y, e2.y) < cap.box.lo.y || std::min(e1.y, e2.y) > cap.box.hi.y)
        continue;
      if (SegmentSegmentDistanceSq(e1, e2, cap.a, cap.b) <= r2) return true;
    }
  }
  return false;
}

}  // namespace

Affine2 Affine2::Of(const Object& o) {
  const Vec2 origin = o.TransformPoint({0, 0, 0}).xy();
  return {origin, o.TransformPoint({1, 0, 0}).xy() - origin,
          o.TransformPoint({0, 1, 0}).xy() - origin};
}

bool SegmentsIntersect(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
  const float d1 = Cross(q1, q2, p1), d2 = Cross(q1, q2, p2);
  const float d3 = Cross(p1, p2, q1), d4 = Cross(p1, p2, q2);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  if (d1 == 0 && OnSegment(q1, q2, p1)) return true;
  if (d2 == 0 && OnSegment(q1, q2, p2)) return true;
  if (d3 == 0 && OnSegment(p1, p2, q1)) return true;
  if (d4 == 0 && OnSegment(p1, p2, q2)) return true;
  return false;
}

float SegmentSegmentDistanceSq(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
  if (SegmentsIntersect(p1, p2, q1, q2)) return 0;
  return std::min({PointSegmentDistanceSq(p1, q1, q2), PointSegmentDistanceSq(p2, q1, q2),
                   PointSegmentDistanceSq(q1, p1, p2), PointSegmentDistanceSq(q2, p1, p2)});
}

bool PointInPolygon(Vec2 p, const std::vector<Vec2>& path) {
  bool inside = false;
  const size_t n = path.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = path[i], b = path[j];
    if ((a.y > p.y) != (b.y > p.y)) {
      const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

bool Overlap(const WorldShape& s, const WorldShape& t) {
  if (!s.box.Overlaps(t.box)) return false;
  using K = WorldShape::Kind;
  if (s.kind == K::Polygon && t.kind == K::Polygon) return PolygonPolygon(s, t);
  if (s.kind == K::Polygon) return PolygonCapsule(s, t);
  if (t.kind == K::Polygon) return PolygonCapsule(t, s);
  const float r = s.radius + t.radius;
  return SegmentSegmentDistanceSq(s.a, s.b, t.a, t.b) <= r * r;
}

}  // namespace engine::detail
