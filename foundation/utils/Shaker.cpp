/*
 * Swings an object, and a second one when set, sideways along a sine whose reach changes after
 * each full period. Each run notes the resting x values at its start and restores them at its end.
 */
#include "foundation/utils/Shaker.h"

#include <cmath>

#include "engine/core/Time.h"

namespace {
constexpr float kTwoPi = 6.2831855f;

void SetX(engine::Object& o, float x) {
  engine::Vec3 p = o.localPosition();
  p.x = x;
  o.SetLocalPosition(p);
}
}  // namespace

void Shaker::Configure(int numberOfShakes, float startingShakeDistance, float decreasePercentage,
                       float shakeSpeed) {
  _numberOfShakes = numberOfShakes;
  _startingShakeDistance = startingShakeDistance;
  _decreasePercentage = decreasePercentage;
  _shakeSpeed = shakeSpeed;
}

void Shaker::Shake() { StartCoroutine(ShakeCR()); }

engine::Routine Shaker::ShakeCR() {
  float t0 = engine::Time::time();
  const float o1 = gameObject().localPosition().x;
  const engine::Ref<engine::Object> other = _additionalTransform;
  const float o2 = other ? other->localPosition().x : 0.0f;
  int swings = _numberOfShakes;
  float d = _startingShakeDistance;
  while (swings > 0) {
    const float phase = (engine::Time::time() - t0) * _shakeSpeed;
    const float offset = d * std::sin(phase);
    SetX(gameObject(), o1 + offset);
    // Fetched anew each frame, since the second object may be destroyed during the wait.
    if (engine::Object* o = other.get()) SetX(*o, o2 + offset);
    if (phase > kTwoPi) {
      t0 = engine::Time::time();
      // The factor is the share that remains: distance 1 with 0.5 swings by 1, 0.5, then 0.25.
      d *= _decreasePercentage;
      --swings;
    }
    co_await engine::NextFrame();
  }
  SetX(gameObject(), o1);
  if (engine::Object* o = other.get()) SetX(*o, o2);
}
