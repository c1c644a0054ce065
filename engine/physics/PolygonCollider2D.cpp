#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::SetPath(size_t index, std::vector<Vec2> points) {
  if (index >= paths_.size()) paths_.resize(index + 1);
  paths_[index] = std::move(points);
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(size_t index) const {
  static const std::vector<Vec2> kNone;
  return index < paths_.size() ? paths_[index] : kNone;
}

void PolygonCollider2D::BuildShape(detail::WorldShape& out, const detail::Affine2& toWorld) const {
  out.kind = detail::WorldShape::Kind::Polygon;
  // Resized in place: the trigger pass reuses shapes from frame to frame without allocating.
  out.paths.resize(paths_.size());
  out.pathBoxes.assign(paths_.size(), detail::Box2{});
  out.box = {};
  for (size_t i = 0; i < paths_.size(); ++i) {
    auto& world = out.paths[i];
    world.clear();
    for (Vec2 p : paths_[i]) {
      world.push_back(toWorld.Apply(p + offset()));
      out.pathBoxes[i].Grow(world.back());
      out.box.Grow(world.back());
    }
  }
  if (out.box.lo.x > out.box.hi.x) {  // no points: a point box where the shape would be
    out.box = {};
    out.box.Grow(toWorld.Apply(offset()));
  }
}

}  // namespace engine
