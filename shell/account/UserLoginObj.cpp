#include "shell/account/UserLoginObj.h"

#include "engine/resources/Resources.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/WebPayManager.h"
#include "shell/framework/LoadManager.h"
#include "shell/framework/SPlayer.h"

void UserLoginObj::Init() {
  StartFramework();
  // The package file comes with the account dialogs; until it is there nothing asks for it.
  if (engine::Resources::LoadText(LoadManager::UiPackageFolder() + "UserLogin")) {
    LoadManager::AddUiPackage("UserLogin");
  }
}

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

void UserLoginObj::QuiteLoginLastUser() {
  QuietLoginStarted.Raise();
  LoginNetManager::Instance().QuiteLoginLastUser();
}
