/*
 * Measures objects by their sprites and animates their scale over several frames. The animations
 * are coroutines that write a scale, wait a frame and then test their object again, because it may
 * be destroyed during the wait. The plain functions only start such a routine and return at once,
 * so the caller sees no end of it; a caller that must wait awaits the routine itself.
 */
#include "foundation/utils/TransformExtensions.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/MonoExtensions.h"
#include "foundation/utils/Shaker.h"

namespace TransformExtensions {

void SetPivot(engine::RectTransform* rect, engine::Vec2 pivot) {
  if (!rect) return;
  const engine::Vec2 size = rect->size();
  const engine::Vec2 old = rect->pivot();
  rect->SetPivot(pivot);
  // Cancels the jump the new pivot alone would cause: with a width of 100 and the pivot going from
  // 0 to 0.5, the position moves by 50.
  const engine::Vec2 move{size.x * (pivot.x - old.x), size.y * (pivot.y - old.y)};
  rect->SetAnchoredPosition(rect->anchoredPosition() + move);
}

engine::Bounds ComputeBounds(const engine::Object& t) {
  // Every renderer on an active object counts, a switched-off one too: a figure that hides its
  // sprite for a moment keeps its size.
  engine::Bounds box;
  // The box starts as a point here, so the object's own position lies inside the result even when
  // its sprites are drawn elsewhere.
  box.center = t.position();
  for (engine::SpriteRenderer* r : t.GetComponentsInChildren<engine::SpriteRenderer>(false))
    box.Encapsulate(r->bounds());
  return box;
}

float GetHalfWidth(const engine::Object* t) { return t ? ComputeBounds(*t).extents.x : 0.0f; }
float GetWidth(const engine::Object* t) { return GetHalfWidth(t) * 2; }
float GetHeight(const engine::Object* t) { return t ? ComputeBounds(*t).size().y : 0.0f; }

void ActiveRecursively(engine::Object& o, bool active) {
  o.SetActive(active);
  for (engine::Object* child : o.children()) ActiveRecursively(*child, active);
}

float Berp(float a, float b, float v) {
  v = engine::Mathf::Clamp01(v);
  const float pi = engine::Mathf::PI;
  // The sine swings the value and fades out with the power of 1 - v, while the added v carries it
  // to the end. At v = 0.5 the result is about 1.05, already past the target; at v = 1 the sine
  // part is 0 and the factor 1, which leaves b.
  v = (std::sin(v * pi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
      (1.0f + 1.2f * (1.0f - v));
  return a + (b - a) * v;
}

engine::Routine AnimateBerpCR(engine::Ref<engine::Object> t, engine::Vec3 start, engine::Vec3 end,
                              float duration) {
  float timer = 0;
  // A duration of 0 or less skips the loop and sets the end scale directly.
  while (timer < duration && t) {
    const float v = engine::Mathf::Clamp01(timer / duration);
    // Only x and y bounce; z has its end value from the first frame on.
    t->SetLocalScale({Berp(start.x, end.x, v), Berp(start.y, end.y, v), end.z});
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop seldom stops exactly at duration, so the end scale is written once more without the
  // curve.
  if (engine::Object* o = t.get())
    o->SetLocalScale(end);
  else
    engine::Log::Info("Trying to execute a Berp anim on a destroyed transform");
}

namespace {
// The way out, then at once (in the frame it ends) the way back on a host of its own: a routine
// waiting for the way out would resume only a frame later and hold the scale at the turn.
engine::Routine OutThenBack(engine::Ref<engine::Object> t, engine::Vec3 s, engine::Vec3 big,
                            float duration,
                            std::shared_ptr<std::optional<engine::Coroutine>> back) {
  co_await AnimateBerpCR(t, s, big, duration);
  *back = MonoExtensions::StartDetached(AnimateBerpCR(t, big, s, duration));
}
}  // namespace

engine::Routine AnimatePingPong(engine::Ref<engine::Object> t, float scale, float duration) {
  if (!t) co_return;
  const engine::Vec3 s = t->localScale();
  const engine::Vec3 big = s * scale;
  // Shared with OutThenBack, which fills it from its own host once the way out has ended; until
  // then it is empty.
  auto back = std::make_shared<std::optional<engine::Coroutine>>();
  co_await engine::WaitFor(MonoExtensions::StartDetached(OutThenBack(t, s, big, duration, back)));
  // Waiting for the way back too makes this routine last for both halves: a duration of 0.2 takes
  // about 0.4 seconds.
  if (*back) co_await engine::WaitFor(**back);
}

void Berp(engine::Object* t, float scale, float duration) {
  MonoExtensions::StartCoroutine(AnimatePingPong(engine::Ref<engine::Object>(t), scale, duration));
}

void BerpIn(engine::Object* t, float duration) {
  if (!t) return;
  // The scale of this moment becomes the target, so call this while the object has its resting
  // scale.
  BerpIn(t, duration, t->localScale());
}

void BerpIn(engine::Object* t, float duration, engine::Vec3 targetScale) {
  if (!t) return;
  MonoExtensions::StartCoroutine(
      AnimateBerpCR(engine::Ref<engine::Object>(t), {0.1f, 0.1f, 0.1f}, targetScale, duration));
}

void BerpIn(engine::Component& c, float duration) {
  BerpIn(c, duration, c.gameObject().localScale());
}

void BerpIn(engine::Component& c, float duration, engine::Vec3 targetScale) {
  c.StartCoroutine(AnimateBerpCR(c.gameObject().ref(), {0.1f, 0.1f, 0.1f}, targetScale, duration));
}

engine::Routine Stamp(engine::Ref<engine::Object> t, float duration, float startScale,
                      engine::Ref<Shaker> shaker) {
  MonoExtensions::StartCoroutine(StampDownPivotCR(t, duration, startScale, shaker));
  co_await engine::NextFrame();
}

engine::Routine StampDownPivotCR(engine::Ref<engine::Object> t, float duration, float startScale,
                                 engine::Ref<Shaker> shaker) {
  if (!t) co_return;
  // Read before the first write below, which replaces the scale with startScale.
  const engine::Vec3 target = t->localScale();
  float timer = 0;
  while (timer < duration) {
    // The stamped object may go while it shrinks; nothing is left to stamp then.
    if (!t) co_return;
    // Only target.x is used, for all three axes: from 3 down to 1, halfway gives 3 + 0.5 * (1 - 3)
    // = 2. The target's own y and z come back after the loop.
    const float s = startScale + engine::Mathf::Clamp01(timer / duration) * (target.x - startScale);
    t->SetLocalScale({s, s, s});
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!t) co_return;
  if (Shaker* sh = shaker.get()) sh->Shake();
  t->SetLocalScale(target);
  co_await engine::WaitForSeconds(0.2f);
}

}  // namespace TransformExtensions
