#pragma once

#include "engine/core/Object.h"

namespace engine {

// World bounds of what is drawn under an object.
class RenderBounds final {
 public:
  // A box of size zero at the object's world position, grown to hold the bounds of every sprite
  // renderer that is enabled on an active object among it and its descendants. Renderers that are
  // switched off are left out (their picture is not shown, and an empty box must not drag the
  // result towards the origin).
  static Bounds Compute(const Object& object);
  // 0 for a null object.
  static float GetHeight(const Object* object);
  static float GetWidth(const Object* object);
  static float GetHalfWidth(const Object* object);
};

}  // namespace engine
