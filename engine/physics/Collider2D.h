#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/physics/Shape2D.h"

namespace engine {

// Base of the 2D colliders. A collider takes part in the trigger pass (PhysicsWorld2D) while it is
// enabled on an active object. Its shape follows the object's current world transform: position,
// rotation about z and scale of the whole hierarchy, read afresh at every pass.
//
// Switching it off (SetEnabled(false)) reports OnTriggerExit2D for its current overlaps at once, to
// the components of both objects; deactivating or destroying its object reports them to the other
// side only. Switching it back on finds the overlaps anew and reports them as entries at the next
// pass.
class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  // Shift of the shape in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }

  // World axis-aligned box of the shape at the current transforms (z: the object's world z, no
  // depth). Computed from the shape whether or not the collider is enabled.
  Bounds bounds() const;
  Vec3 boundsCenter() const { return bounds().center; }

  // Exact overlap of the two shapes now; false when either is off or on an inactive object.
  bool IsTouching(const Collider2D& other) const;

  detail::WorldShape ComputeWorldShape() const;
  void ComputeWorldShape(detail::WorldShape& out) const;  // reuses out's storage

 protected:
  Collider2D() = default;
  // Writes the shape in world space into out, which may hold an earlier shape to overwrite.
  virtual void BuildShape(detail::WorldShape& out, const detail::Affine2& toWorld) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  bool isTrigger_ = false;
  Vec2 offset_;
  uint64_t physicsId_ = 0;  // given on first registration; orders pairs deterministically
};

}  // namespace engine
