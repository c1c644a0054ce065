/*
 * Merges the bounds of an object's active, enabled sprite renderers into a box that begins centred
 * on the object's position. The measuring helpers recompute it at each call and read 0 for a null
 * object.
 */
#include "engine/render/RenderBounds.h"

#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds RenderBounds::Compute(const Object& object) {
  Bounds b;
  b.center = object.position();
  for (SpriteRenderer* r : object.GetComponentsInChildren<SpriteRenderer>(false))
    if (r->isActiveAndEnabled()) b.Encapsulate(r->bounds());
  return b;
}

float RenderBounds::GetHeight(const Object* object) {
  return object ? Compute(*object).size().y : 0.0f;
}

float RenderBounds::GetHalfWidth(const Object* object) {
  return object ? Compute(*object).extents.x : 0.0f;
}

float RenderBounds::GetWidth(const Object* object) { return 2 * GetHalfWidth(object); }

}  // namespace engine
