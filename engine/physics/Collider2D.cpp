/*
 * Answers shape queries for a collider and keeps its place in the trigger world. bounds() and
 * IsTouching build shapes afresh through BuildShape, so their answers do not wait for a trigger
 * pass. Enabling registers the collider with PhysicsWorld2D; disabling removes it and settles
 * which side hears the exits.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

detail::WorldShape Collider2D::ComputeWorldShape() const {
  detail::WorldShape s;
  ComputeWorldShape(s);
  return s;
}

void Collider2D::ComputeWorldShape(detail::WorldShape& out) const {
  BuildShape(out, detail::Affine2::Of(gameObject()));
}

Bounds Collider2D::bounds() const {
  const detail::WorldShape s = ComputeWorldShape();
  Bounds b;
  b.SetMinMax(Vec3(s.box.lo.x, s.box.lo.y, 0), Vec3(s.box.hi.x, s.box.hi.y, 0));
  // The box was made flat at z 0; moving its centre puts it at the object's depth.
  b.center.z = gameObject().position().z;
  return b;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  if (&other == this || !isActiveAndEnabled() || !other.isActiveAndEnabled()) return false;
  return detail::Overlap(ComputeWorldShape(), other.ComputeWorldShape());
}

void Collider2D::OnEnable() { Engine::Get().Service<PhysicsWorld2D>().Add(*this); }

void Collider2D::OnDisable() {
  // Only SetEnabled(false) leaves the flag off here; deactivation and destruction keep it on.
  const bool ownSideHears = !enabled() && gameObject().activeInHierarchy();
  if (auto* world = Engine::Get().FindService<PhysicsWorld2D>()) world->Remove(*this, ownSideHears);
}

}  // namespace engine
