#pragma once

#include <functional>

#include "shell/framework/SceneCallback.h"

// A scene callback from two functions: each hook runs its function, when set, and then answers
// whether it was set (so a set function takes charge of activation). A failure is logged.
class SimpleSceneCallbackImpl final : public SceneCallback {
 public:
  using Hook = std::function<void(engine::SceneLoadOperation&)>;

  void OnSceneLoadFailed(const std::string& log) override;
  bool OnSceneLoadStart(engine::SceneLoadOperation& operation) override;
  bool OnSceneLoadEnd(engine::SceneLoadOperation& operation) override;

  Hook sceneLoadStart;
  Hook sceneLoadEnd;
};
