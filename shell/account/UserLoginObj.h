#pragma once

#include "engine/core/Event.h"
#include "shell/framework/SSingleton.h"

// The shell's login bootstrap in the scene "Boot", woken before the game's Boot. It becomes the
// one instance kept across scene loads and starts the shell framework (which asks for 60 frames
// per second and a screen that never sleeps). Once the player allows it (isCanSignIn), it runs
// the quiet re-login of the last user once, on its next frame.
class UserLoginObj final : public SSingleton<UserLoginObj> {
 public:
  bool isCanSignIn = false;
  bool isSignIned = false;

  // Raised when the quiet re-login of the last user starts.
  engine::Event<> QuietLoginStarted;

  void Update() override;

 private:
  void Init() override;
  // Starts the shell framework's player loop (which also asks for 60 frames per second and a
  // screen that never sleeps).
  void StartFramework();
  // Announces and runs the quiet re-login of the last user.
  void QuiteLoginLastUser();
};
