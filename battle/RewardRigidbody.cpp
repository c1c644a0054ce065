/*
 * Moves a sprite each frame by its own velocity, which UpdateVelocity first bends towards the
 * target if there is one. Arrival runs the callback given to SetTarget, and that callback is
 * expected to end the flight, since Update itself keeps the target.
 */
#include "battle/RewardRigidbody.h"

#include <cmath>

#include "engine/core/Time.h"

namespace {
float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

void RewardRigidbody::SetTarget(engine::Object* target, float pullForce,
                                std::function<void()> onDestinationReached) {
  _target = target;
  _pullForce = pullForce;
  _onDestinationReached = std::move(onDestinationReached);
  UseGravity = false;
}

void RewardRigidbody::ClearTarget() {
  _target = nullptr;
  _onDestinationReached = nullptr;
}

engine::Vec2 RewardRigidbody::UpdateVelocity(engine::Vec2 velocity, engine::Vec2 toTarget,
                                             float pullForce, float deltaTime) {
  const float distance = Length(toTarget);
  // At practically zero distance there is no direction, and dividing would blow up, so the pull
  // becomes zero.
  const engine::Vec2 n = distance <= 0.00001f
                             ? engine::Vec2{0, 0}
                             : engine::Vec2{toTarget.x / distance, toTarget.y / distance};
  if (distance >= FarDistance && Length(velocity) <= pullForce)
    return {velocity.x + n.x * pullForce * deltaTime, velocity.y + n.y * pullForce * deltaTime};
  return {n.x * pullForce, n.y * pullForce};
}

void RewardRigidbody::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (engine::Object* target = _target.get()) {
    const engine::Vec3 here = gameObject().position();
    const engine::Vec3 there = target->position();
    const engine::Vec2 toTarget{there.x - here.x, there.y - here.y};
    Velocity = UpdateVelocity(Velocity, toTarget, _pullForce, dt);
    // Looks one step ahead: at speed 20 and a dt of 0.02 the step is 0.4, so a sprite within 0.41
    // counts as arrived.
    if (Length(toTarget) - Length(Velocity) * dt <= ArrivalDistance && _onDestinationReached) {
      // The callback may release the sprite, which clears it.
      std::function<void()> reached = _onDestinationReached;
      reached();
    }
  }
  // If the callback released the sprite, Velocity is zero by now and the pooled sprite stays put.
  engine::Vec3 p = gameObject().position();
  p.x += Velocity.x * dt;
  p.y += Velocity.y * dt;
  if (UseGravity) p.y -= Gravity * dt;
  gameObject().SetPosition(p);
}
