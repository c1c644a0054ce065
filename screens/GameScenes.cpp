#include "screens/GameScenes.h"

#include <memory>

#include "engine/core/Object.h"
#include "foundation/App.h"
#include "foundation/Boot.h"
#include "foundation/Universe.h"
#include "screens/GameAppServices.h"
#include "shell/account/UserLoginObj.h"

void InstallGameAppServices() { App::InstallServices(std::make_unique<GameAppServices>()); }

void RegisterGameScenes(engine::Engine& engine) {
  InstallGameAppServices();
  // The player's Init writes to the login bootstrap, so it must wake before Boot.
  engine.RegisterScene("Boot", [] {
    engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
    engine::Object::Create("Boot")->AddComponent<Boot>();
  });
  // The menu canvas of this scene makes sure the root exists; until the menus are built the
  // scene holds nothing else.
  engine.RegisterScene("Game", [] { Universe::Create(); });
}
