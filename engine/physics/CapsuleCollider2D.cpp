/*
 * Builds the world-space capsule as a core segment, a radius around it and a box enclosing both.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

namespace engine {

void CapsuleCollider2D::BuildShape(detail::WorldShape& out, const detail::Affine2& toWorld) const {
  out.kind = detail::WorldShape::Kind::Capsule;
  const Object& o = gameObject();
  const Vec3 scale = o.lossyScale();
  const float rot = o.rotation();
  const float w = std::fabs(size_.x * scale.x), h = std::fabs(size_.y * scale.y);
  const Vec2 centre = toWorld.Apply(offset());
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const float across = vertical ? w : h, along = vertical ? h : w;
  const Vec2 axis = RotateDeg(vertical ? Vec2(0, 1) : Vec2(1, 0), rot);
  out.radius = across * 0.5f;
  // A vertical 0.5 x 1 capsule at scale (1, 2) has radius 0.25 and half 1 - 0.25 = 0.75. At scale
  // (2, 1) half is 0, so both ends coincide.
  const float half = std::max(0.0f, along * 0.5f - out.radius);
  out.a = centre + axis * half;
  out.b = centre - axis * half;
  out.box = {};
  out.box.Grow(out.a);
  out.box.Grow(out.b);
  out.box = out.box.Inflated(out.radius);
}

}  // namespace engine
