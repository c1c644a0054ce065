#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}
class Shaker;

// Measures of scene objects by what they draw, child lookups, and short scale animations.
namespace TransformExtensions {

// Moves the pivot to p and the rect's position by (w (p.x - q.x), h (p.y - q.y)) for the old
// pivot q, so the rect stays in place. Nothing for null.
void SetPivot(engine::RectTransform* rect, engine::Vec2 pivot);

// A box of size 0 at t's position, grown by the bounds of the sprite renderers (switched off or
// not) on active objects among t and its descendants.
engine::Bounds ComputeBounds(const engine::Object& t);
float GetHalfWidth(const engine::Object* t);  // 0 for null
float GetWidth(const engine::Object* t);
float GetHeight(const engine::Object* t);  // 0 for null

// The T of the direct child named childName (or of the object at a "a/b" path of child names).
template <class T>
T* FindChildComponent(const engine::Object* t, std::string_view childName) {
  if (!t) return nullptr;
  engine::Object* child = childName.empty() ? nullptr : t->Find(childName);
  return child ? child->GetComponent<T>() : nullptr;
}

// Sets the active flag of o and of every descendant.
void ActiveRecursively(engine::Object& o, bool active);

// The bounce curve: from a, past b, settling on b at v = 1 (v clamped to [0, 1]).
float Berp(float a, float b, float v);

// Grows and shrinks t's scale by `scale` (two halves of `duration`) on a detached host.
void Berp(engine::Object* t, float scale, float duration);
engine::Routine AnimatePingPong(engine::Ref<engine::Object> t, float scale, float duration);
// Bounces t's scale up from 0.1 to its current scale, or to targetScale, on a detached host.
void BerpIn(engine::Object* t, float duration);
void BerpIn(engine::Object* t, float duration, engine::Vec3 targetScale);
// The same as a routine of c (it stops with c's object).
void BerpIn(engine::Component& c, float duration);
void BerpIn(engine::Component& c, float duration, engine::Vec3 targetScale);
engine::Routine AnimateBerpCR(engine::Ref<engine::Object> t, engine::Vec3 start, engine::Vec3 end,
                              float duration);

// Starts the stamp on a detached host and ends at the next frame.
engine::Routine Stamp(engine::Ref<engine::Object> t, float duration, float startScale,
                      engine::Ref<Shaker> shaker);
// Shrinks from startScale to t's scale over duration, then shakes (when given) and holds 0.2 s.
engine::Routine StampDownPivotCR(engine::Ref<engine::Object> t, float duration, float startScale,
                                 engine::Ref<Shaker> shaker);

}  // namespace TransformExtensions
