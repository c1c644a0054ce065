/*
 * Stores the line's points behind index checks and converts them to world space on request, and
 * keeps the line in the RenderRegistry between OnEnable and OnDisable.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // Shrinking drops points from the end; growing keeps the existing ones.
  points_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)] : Vec3{};
}

Vec3 LineRenderer::GetWorldPosition(int index) const {
  const Vec3 p = GetPosition(index);
  // Local points are converted at each call, so the result follows the object's current transform.
  return useWorldSpace_ ? p : gameObject().TransformPoint(p);
}

void LineRenderer::OnEnable() { Engine::Get().Service<RenderRegistry>().Add(*this, seq_); }

void LineRenderer::OnDisable() {
  if (auto* r = Engine::Get().FindService<RenderRegistry>()) r->Remove(*this);
}

}  // namespace engine
