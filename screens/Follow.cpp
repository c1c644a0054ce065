/*
 * Copies the target's position each frame; without a live target the object stays put.
 */
#include "screens/Follow.h"

void Follow::Init(engine::Object& target) { _target = engine::Ref<engine::Object>(&target); }

void Follow::Update() {
  if (engine::Object* target = _target.get()) gameObject().SetPosition(target->position());
}
