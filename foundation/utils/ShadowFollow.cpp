/*
 * Copies parent-relative values each frame, so the two line up only under matching parent
 * transforms.
 */
#include "foundation/utils/ShadowFollow.h"

void ShadowFollow::Update() {
  engine::Object* followed = _toFollow.get();
  if (!followed) return;
  engine::Vec3 p = followed->localPosition();
  p.z += 0.2f;
  gameObject().SetLocalPosition(p);
  gameObject().SetLocalScale(followed->localScale());
}
