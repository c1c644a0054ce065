#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A rectangle with round ends: size is the full width and height in local units (scaled by the
// object's lossy scale); the ends are round along the direction. When the length along the
// direction is not larger than the width across it, the capsule is a circle of that width.
class CapsuleCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction) { direction_ = direction; }

 protected:
  void BuildShape(detail::WorldShape& out, const detail::Affine2& toWorld) const override;

 private:
  Vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
