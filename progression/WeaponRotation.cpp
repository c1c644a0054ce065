/*
 * Each frame adds deltaTime / time of the set angle to the object's rotation; a time not above
 * zero leaves it still.
 */
#include "progression/WeaponRotation.h"

#include "engine/core/Time.h"

void WeaponRotation::Update() {
  if (!(time > 0)) return;
  engine::Object& o = gameObject();
  o.SetLocalRotation(o.localRotation() + axis.z * angle * engine::Time::deltaTime() / time);
}
