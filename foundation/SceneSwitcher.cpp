#include "foundation/SceneSwitcher.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

void SceneSwitcher::Init() { engine::Object::DontDestroyOnLoad(&gameObject()); }

void SceneSwitcher::LoadScene(const std::string& sceneName) { LoadSceneNoFade(sceneName); }

void SceneSwitcher::LoadSceneNoFade(const std::string& sceneName) {
  KillAllTweens();
  engine::Engine::Get().LoadScene(sceneName);
}

void SceneSwitcher::KillAllTweens() {
  // Only an engine that has tweens has anything to kill; do not create the manager for this.
  if (auto* tweens = engine::Engine::Get().FindService<engine::TweenManager>())
    tweens->KillAll(false);
}
