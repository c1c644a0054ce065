#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/TWAction.h"

// A run through points at an even speed: a widget's position (z ignored), an object's world
// position; a body only waits. The mode tells how a path would turn its target; the engine's
// paths do not turn, so it is kept only. The colour is for debug drawing, which we have none of.
class TWPath final : public TWAction {
 public:
  enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };

  TWPath(float duration, std::vector<engine::Vec3> path, engine::PathType pathType,
         PathMode pathMode, int resolution, std::optional<engine::Color> gizmoColor)
      : TWAction(duration),
        _path(std::move(path)),
        _pathType(pathType),
        _pathMode(pathMode),
        _resolution(resolution < 2 ? 1 : resolution),
        _gizmoColor(gizmoColor) {}

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

  int resolution() const { return _resolution; }
  PathMode pathMode() const { return _pathMode; }

 private:
  std::vector<engine::Vec3> _path;
  engine::PathType _pathType;
  PathMode _pathMode;
  int _resolution;
  std::optional<engine::Color> _gizmoColor;
};
