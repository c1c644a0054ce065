#include "shell/account/UserLoginObj.h"

#include "engine/core/Time.h"

void UserLoginObj::Init() { StartFramework(); }

void UserLoginObj::Update() {
  if (!IsInstance()) return;
  if (isCanSignIn && !isSignIned) {
    QuiteLoginLastUser();
    isSignIned = true;
  }
}

void UserLoginObj::StartFramework() {
  engine::Time::SetTargetFrameRate(60);
  engine::Time::SetNeverSleep(true);
}

void UserLoginObj::QuiteLoginLastUser() { QuietLoginStarted.Raise(); }
