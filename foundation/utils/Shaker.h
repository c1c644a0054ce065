#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Shakes its object, and a second one with it, sideways: a few full sine swings, each smaller
// than the last, then both x positions go back to where they started.
class Shaker final : public engine::Component {
 public:
  // Scene-data values.
  void Configure(int numberOfShakes, float startingShakeDistance, float decreasePercentage,
                 float shakeSpeed);
  void Init(float shakeDistance) { _startingShakeDistance = shakeDistance; }
  void SetAdditionalTransform(engine::Object* other) {
    _additionalTransform = engine::Ref<engine::Object>(other);
  }
  // Without a second object only this one shakes.
  void Shake();

 private:
  engine::Routine ShakeCR();

  int _numberOfShakes = 3;
  float _startingShakeDistance = 0.8f;
  float _decreasePercentage = 0.5f;
  float _shakeSpeed = 55;  // radians per second
  engine::Ref<engine::Object> _additionalTransform;
};
