/*
 * Maps between design pixels and world points by way of normalised coordinates from -1 to 1,
 * scaled by half the visible height and width at the given depth. Cameras enter the RenderRegistry
 * when enabled and leave it when disabled, and main() chooses from that list.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/render/RenderRegistry.h"

namespace engine {

Camera* Camera::main() {
  auto* reg = Engine::Get().FindService<RenderRegistry>();
  if (!reg) return nullptr;
  for (Camera* c : reg->cameras())
    if (c->CompareTag("MainCamera")) return c;
  return reg->cameras().empty() ? nullptr : reg->cameras().front();
}

float Camera::HalfHeightAt(float distance) const {
  if (orthographic_) return orthographicSize_;
  // At 60 degrees and distance 10 this is 10 * tan(30 degrees), about 5.77.
  return distance * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 eye = gameObject().position();
  const float halfH = HalfHeightAt(screen.z), halfW = halfH * aspect_;
  // Pixel y 0 gives ny -1 and y 1920 gives 1, so with orthographic size 5 they lie 5 units below
  // and above the eye.
  const float nx = screen.x / kScreenWidth * 2 - 1, ny = screen.y / kScreenHeight * 2 - 1;
  return {eye.x + nx * halfW, eye.y + ny * halfH, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 eye = gameObject().position();
  const float distance = world.z - eye.z;
  const float halfH = HalfHeightAt(distance), halfW = halfH * aspect_;
  // A perspective view has no height at distance 0; returning the screen centre avoids dividing by
  // zero.
  if (halfH == 0 || halfW == 0) return {kScreenWidth / 2, kScreenHeight / 2, distance};
  const float nx = (world.x - eye.x) / halfW, ny = (world.y - eye.y) / halfH;
  return {(nx + 1) * 0.5f * kScreenWidth, (ny + 1) * 0.5f * kScreenHeight, distance};
}

void Camera::OnEnable() { Engine::Get().Service<RenderRegistry>().Add(*this, seq_); }

void Camera::OnDisable() {
  if (auto* r = Engine::Get().FindService<RenderRegistry>()) r->Remove(*this);
}

}  // namespace engine
