#pragma once

#include <string>

#include "engine/core/SceneLoadOperation.h"

// What a scene load tells its caller. A start or end hook that returns true takes charge of
// activating the loaded scene (SceneLoadOperation::SetAllowSceneActivation).
class SceneCallback {
 public:
  virtual ~SceneCallback() = default;
  virtual void OnSceneLoadFailed(const std::string& log) = 0;
  virtual bool OnSceneLoadStart(engine::SceneLoadOperation& operation) = 0;
  virtual bool OnSceneLoadEnd(engine::SceneLoadOperation& operation) = 0;
};
