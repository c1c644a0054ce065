#include "shell/account/UserLoginObj.h"

#include "shell/account/WebPayManager.h"
#include "shell/framework/SPlayer.h"

void UserLoginObj::Init() { StartFramework(); }

void UserLoginObj::Update() {
  if (!IsInstance()) return;
  if (isCanSignIn && !isSignIned) {
    QuiteLoginLastUser();
    isSignIned = true;
  }
}

void UserLoginObj::StartFramework() {
  // The loop's object also carries an idle web-pay component; the one the shell talks to is
  // WebPayManager::Instance(), on an object of its own.
  SPlayer::SetPlayerObjectHook([](engine::Object& object) { WebPayManager::AddIdle(object); });
  SPlayer::instance().CheckInit();
}

void UserLoginObj::QuiteLoginLastUser() { QuietLoginStarted.Raise(); }
