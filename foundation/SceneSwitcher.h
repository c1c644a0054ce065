#pragma once

#include <string>

#include "foundation/MonoSingleton.h"

// Loads scenes for the game. Lives across scene loads.
class SceneSwitcher final : public MonoSingleton<SceneSwitcher> {
 public:
  void Init() override;
  // Same as LoadSceneNoFade.
  void LoadScene(const std::string& sceneName);
  // Kills every running tween without completing it, then asks the engine for the scene; the
  // switch happens after the current frame's work.
  void LoadSceneNoFade(const std::string& sceneName);

  // The tween kill of a scene change, also used by the full reset.
  static void KillAllTweens();
};
