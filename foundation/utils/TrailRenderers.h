#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

// A two-point line from a fixed origin to a followed object (the spider's thread). Hidden while
// not following, shown while following; Init leaves it hidden.
class TrailRendererLine final : public engine::Component {
 public:
  void Init(engine::Vec3 origin, engine::Object* toFollow);
  // Shows the line; from then on point 1 tracks the followed object's world position.
  void StartFollow();
  void StopFollow();
  bool IsFollowing() const { return _follow; }

  void Update() override;

 private:
  engine::Ref<engine::LineRenderer> _line;
  engine::Ref<engine::Object> _toFollowTransform;
  bool _follow = false;
};

// A closed ellipse of `segments` + 1 local points starting at 20 degrees (first and last meet).
class TrailRendererCircle final : public engine::Component {
 public:
  // Scene-data values.
  void Configure(int segments, float radiusX, float radiusY);
  void Start() override;
  void CreatePoints();

 private:
  engine::Ref<engine::LineRenderer> _line;
  int _segments = 100;
  float _radiusX = 1;
  float _radiusY = 1;
};
