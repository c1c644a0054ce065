/*
 * Draws lines that follow or surround something: one is stretched every frame from a fixed start
 * to a moving object, the other is laid out as an ellipse when it starts. For the first, Init must
 * run before StartFollow, because it looks up the renderer and stores the object that Update
 * needs. The follow flag and the active state of the game object change together.
 */
#include "foundation/utils/TrailRenderers.h"

#include <cmath>

#include "engine/render/LineRenderer.h"

void TrailRendererLine::Init(engine::Vec3 origin, engine::Object* toFollow) {
  _toFollowTransform = engine::Ref<engine::Object>(toFollow);
  _line = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
  if (engine::LineRenderer* line = _line.get()) {
    line->SetUseWorldSpace(false);
    line->SetPositionCount(2);
    // Both ends start on origin, so the line has no length until Update moves point 1.
    line->SetPosition(0, origin);
    line->SetPosition(1, origin);
  }
  StopFollow();
}

void TrailRendererLine::StartFollow() {
  gameObject().SetActive(true);
  _follow = true;
}

void TrailRendererLine::StopFollow() {
  _follow = false;
  gameObject().SetActive(false);
}

void TrailRendererLine::Update() {
  if (!_follow) return;
  engine::LineRenderer* line = _line.get();
  engine::Object* followed = _toFollowTransform.get();
  if (!line || !followed) return;
  // The line keeps local points; the followed position arrives in world space.
  line->SetPosition(1, gameObject().InverseTransformPoint(followed->position()));
}

void TrailRendererCircle::Configure(int segments, float radiusX, float radiusY) {
  _segments = segments;
  _radiusX = radiusX;
  _radiusY = radiusY;
}

void TrailRendererCircle::Start() {
  _line = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
  CreatePoints();
}

void TrailRendererCircle::CreatePoints() {
  engine::LineRenderer* line = _line.get();
  if (!line || _segments <= 0) return;
  line->SetUseWorldSpace(false);
  line->SetPositionCount(_segments + 1);
  // Runs to _segments inclusive: 4 segments give 20, 110, 200, 290 and 380 degrees, and 380 falls
  // on 20 again.
  for (int i = 0; i <= _segments; ++i) {
    const float a = (20.0f + static_cast<float>(i) * 360.0f / static_cast<float>(_segments)) *
                    engine::Mathf::Deg2Rad;
    line->SetPosition(i, {std::sin(a) * _radiusX, std::cos(a) * _radiusY, 0});
  }
}
