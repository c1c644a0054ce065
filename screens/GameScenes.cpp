#include "screens/GameScenes.h"

#include "battle/BattleRegistration.h"
#include "foundation/FoundationRegistration.h"
#include "progression/ProgressionRegistration.h"
#include "screens/ScreensRegistration.h"
#include "shell/account/AccountRegistration.h"

void RegisterGameScenes(engine::Engine& engine) {
  RegisterAccountShell(engine);
  RegisterFoundation(engine);
  RegisterProgression(engine);
  RegisterBattle(engine);
  RegisterScreens(engine);
}
