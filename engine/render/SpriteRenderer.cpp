/*
 * Sizes a sprite, works out its world box, and enters or leaves the RenderRegistry as the
 * component is switched on or off.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void SpriteRenderer::SetSizeFromPixels(Vec2 pixels, float pixelsPerUnit) {
  // Written as a negated test so that NaN is refused too. 100 x 50 pixels at 100 per unit give 1 x
  // 0.5.
  if (!(pixelsPerUnit > 0)) {
    Log::Warning("Failed to size sprite '" + sprite_ + "': pixels per unit must be positive");
    return;
  }
  size_ = pixels / pixelsPerUnit;
}

Bounds SpriteRenderer::bounds() const {
  const Object& o = gameObject();
  Bounds b;
  const Vec3 p = o.position();
  b.center = p;
  if (!hasSprite()) return b;
  const float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
  // The first corner seeds both ends, so the box never takes in the world origin by accident.
  b.SetMinMax(o.TransformPoint({-hx, -hy, 0}), o.TransformPoint({-hx, -hy, 0}));
  b.Encapsulate(o.TransformPoint({hx, -hy, 0}));
  b.Encapsulate(o.TransformPoint({-hx, hy, 0}));
  b.Encapsulate(o.TransformPoint({hx, hy, 0}));
  return b;
}

void SpriteRenderer::OnEnable() { Engine::Get().Service<RenderRegistry>().Add(*this, seq_); }

void SpriteRenderer::OnDisable() {
  // Without a registry there is no list to leave.
  if (auto* r = Engine::Get().FindService<RenderRegistry>()) r->Remove(*this);
}

}  // namespace engine
