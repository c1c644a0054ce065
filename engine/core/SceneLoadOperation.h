#pragma once

#include <string>

namespace engine {

class Engine;

// A scene load started with Engine::LoadSceneAsync. A scene is code (its builder), so it is
// ready at once: progress reads 0.9 while activation waits, then 1 once the scene has been
// switched to, at the scene-switch point of the first frame end at which activation is allowed
// (allowed unless held back). Loads activate in the order they were started; a held one holds
// the later ones back.
class SceneLoadOperation final {
 public:
  explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  const std::string& sceneName() const { return sceneName_; }
  float progress() const { return done_ ? 1.0f : 0.9f; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

 private:
  friend class Engine;
  std::string sceneName_;
  bool allowActivation_ = true;
  bool done_ = false;
};

}  // namespace engine
