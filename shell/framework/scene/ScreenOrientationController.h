#pragma once

#include <functional>

#include "engine/platform/Screen.h"
#include "shell/framework/SSingleton.h"

// Turns the screen and swaps the UI's design resolution to match, then reports once the screen's
// width has changed or, at the latest, on the 31st frame after the request.
class ScreenOrientationController final : public SSingleton<ScreenOrientationController> {
 public:
  static constexpr int kMaxFrames = 30;

  void SwitchOrientation(engine::ScreenOrientation orientation, std::function<void()> complete);
  void Update() override;
  bool waiting() const { return _waiting; }

 private:
  std::function<void()> _complete;
  int _frames = 0;
  bool _waiting = false;
  int _width = 0;
};

// The terms and privacy buttons of a scene.
class ToProtocol final : public engine::Component {
 public:
  void ToTermsUse();
  void ToPrivacyCenter();
};

class GameHelper final {};
