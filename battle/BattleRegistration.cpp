/*
 * Plugs the battle into the engine at start-up: the content templates are registered at once,
 * while the analytics set-up is only stored as a named step for the composition to run later.
 */
#include "battle/BattleRegistration.h"

#include "battle/FigureContent.h"
#include "battle/LootContent.h"
#include "battle/QuorlAnalytics.h"
#include "battle/WorldContent.h"
#include "engine/core/Composition.h"
#include "engine/core/Engine.h"
#include "foundation/Analytics.h"
#include "foundation/App.h"
#include "progression/Player.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"

void RegisterBattle(engine::Engine& engine) {
  FigureContent::Register();
  WorldContent::Register();
  LootContent::Register();
  // The front's listener reads the battle's record, so its set-up is the battle's step.
  engine.Service<engine::Composition>().Register("SetupAnalytics", [] {
    // App is asked for its parts when the step runs, not at registration. Without a player there
    // are no hubs to listen to, so the front gets its plain set-up.
    App& app = App::Instance();
    Analytics* analytics = app.Analytics();
    if (!analytics) return;
    if (Player* player = app.Player())
      QuorlAnalytics::SetupFront(*analytics, player->LootManager().Events(),
                                 player->LevelManager().Events());
    else
      analytics->Setup();
  });
}
