#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// One or more closed outlines in local space (plus offset). Each path with at least three points is
// a filled region, concave ones included; several paths make their union. Fewer points: ignored.
class PolygonCollider2D final : public Collider2D {
 public:
  size_t pathCount() const { return paths_.size(); }
  // Grows with empty paths or drops the last ones.
  void SetPathCount(size_t count) { paths_.resize(count); }
  // Setting a path beyond the count grows the count.
  void SetPath(size_t index, std::vector<Vec2> points);
  // The points of a path; empty for an index beyond the count.
  const std::vector<Vec2>& GetPath(size_t index) const;
  // Path 0, the common single-outline case.
  const std::vector<Vec2>& points() const { return GetPath(0); }
  void SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }

 protected:
  void BuildShape(detail::WorldShape& out, const detail::Affine2& toWorld) const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
};

}  // namespace engine
