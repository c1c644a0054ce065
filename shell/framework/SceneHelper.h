#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "shell/framework/SSingleton.h"
#include "shell/framework/SceneCallback.h"

// Loads a scene across frames with a callback that may hold back its activation. One load at a
// time: a second request while one runs is refused.
class SceneHelper final : public SSingleton<SceneHelper> {
 public:
  static constexpr const char* TAG = "SceneHelper";
  static constexpr const char* kObjectName = "[SceneHelper]";

  // The helper lives on "[SceneHelper]", made on first use (Instance()) and kept for good.
  static bool isSceneLoading();

  // True when the load started. from only names the caller in the log. Without a callback, or
  // when its start hook answers false, activation waits until the load's progress passes 0.8
  // and the end hook (if any) has not taken charge of it.
  static bool LoadSceneAsync(const std::string& sceneName, const std::string& from,
                             std::shared_ptr<SceneCallback> callback);

 private:
  engine::Routine LoadRoutine(std::string sceneName, std::shared_ptr<SceneCallback> callback);

  bool _isSceneLoading = false;
};
