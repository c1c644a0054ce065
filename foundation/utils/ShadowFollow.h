#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Follows another object's local position (0.2 further back) and local scale, every frame.
class ShadowFollow final : public engine::Component {
 public:
  // The followed object comes from scene data.
  void SetToFollow(engine::Object* toFollow) { _toFollow = engine::Ref<engine::Object>(toFollow); }
  void Update() override;

 private:
  engine::Ref<engine::Object> _toFollow;
};
