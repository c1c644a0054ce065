#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Keeps its object on a moving target: every frame its world position becomes the target's.
class Follow final : public engine::Component {
 public:
  void Init(engine::Object& target);
  void Update() override;
  engine::Object* target() const { return _target.get(); }

 private:
  engine::Ref<engine::Object> _target;
};
