#include "battle/GridCircleRenderer.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/GridCircle.h"
#include "engine/render/LineRenderer.h"

namespace {

// A map point at radius r and angle degrees (from +y towards +x), at the board's depth.
engine::Vec3 At(float r, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  return {r * std::sin(a), r * std::cos(a), GridCircleRenderer::Depth};
}

}  // namespace

void GridCircleRenderer::Awake() {
  const auto line = [this](const std::string& name, std::vector<engine::Vec3> points) {
    engine::Object* o = engine::Object::Create(name, &gameObject());
    // The draw order goes by the object's depth, whatever the points hold.
    o->SetPosition({0, 0, Depth});
    auto* renderer = o->AddComponent<engine::LineRenderer>();
    renderer->SetPositions(std::move(points));
    renderer->SetWidth(_width);
    renderer->SetColor(_color);
  };
  for (int ring = 0; ring < GridCircle::CircleCount; ++ring) {
    const float r = GridCircle::GetCirclePos(ring);
    std::vector<engine::Vec3> points;
    for (int i = 0; i <= SegmentsPerRing; ++i)
      points.push_back(At(r, 360.0f * static_cast<float>(i) / SegmentsPerRing));
    line("Ring" + std::to_string(ring), std::move(points));
  }
  for (int column = 0; column < GridCircle::ColumnCount; ++column) {
    const float angle = GridCircle::ColumnAngle * static_cast<float>(column);
    line("Column" + std::to_string(column),
         {At(GridCircle::CenterRadius, angle), At(GridCircle::Radius, angle)});
  }
}
