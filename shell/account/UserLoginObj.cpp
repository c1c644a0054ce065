#include "shell/account/UserLoginObj.h"

#include "engine/core/Time.h"

void UserLoginObj::Awake() {
  if (UserLoginObj* live = instance.get(); live && live != this) {
    // The boot scene runs again after a full reset; the kept instance stays the one.
    engine::Object::Destroy(&gameObject());
    return;
  }
  instance = engine::Ref<UserLoginObj>(this);
  engine::Object::DontDestroyOnLoad(&gameObject());
  StartFramework();
}

void UserLoginObj::Update() {
  if (instance.get() != this) return;
  if (isCanSignIn && !isSignIned) {
    QuiteLoginLastUser();
    isSignIned = true;
  }
}

void UserLoginObj::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void UserLoginObj::StartFramework() {
  engine::Time::SetTargetFrameRate(60);
  engine::Time::SetNeverSleep(true);
}

void UserLoginObj::QuiteLoginLastUser() { QuietLoginStarted.Raise(); }
