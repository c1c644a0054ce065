#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The simple motion of one fly-out sprite on unscaled time: its velocity, pulled towards a
// target once one is set, with optional gravity.
class RewardRigidbody final : public engine::Component {
 public:
  static constexpr float FarDistance = 4.0f;
  static constexpr float ArrivalDistance = 0.01f;
  static constexpr float Gravity = 9.81f;

  // Keeps the three and clears UseGravity.
  void SetTarget(engine::Object* target, float pullForce,
                 std::function<void()> onDestinationReached);
  // Forgets the target and the callback (a released sprite).
  void ClearTarget();
  engine::Object* Target() const { return _target.get(); }
  bool HasCallback() const { return static_cast<bool>(_onDestinationReached); }

  // Towards a target 4 or more away while no faster than the pull: accelerates by the pull per
  // second; otherwise straight at it at the pull's speed.
  static engine::Vec2 UpdateVelocity(engine::Vec2 velocity, engine::Vec2 toTarget, float pullForce,
                                     float deltaTime);

  void Update() override;

  engine::Vec2 Velocity;
  bool UseGravity = false;

 private:
  engine::Ref<engine::Object> _target;
  std::function<void()> _onDestinationReached;
  float _pullForce = 0;
};
