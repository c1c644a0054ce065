#pragma once

#include "engine/core/Composition.h"
#include "foundation/App.h"
#include "foundation/FoundationRegistration.h"
#include "progression/Player.h"
#include "progression/ProgressionRegistration.h"
#include "tests/progression/ProgressionFixture.h"

// The App built as the start-up builds it, with the layers up to progression; the steps of the
// screens (menu hub, music, common effects) do nothing here. For what reaches the player
// through App, as the level data and the level manager do.
class AppFixture : public ProgressionFixture {
 protected:
  AppFixture() {
    RegisterFoundation(engine);
    RegisterProgression(engine);
    engine::Composition& steps = engine.Service<engine::Composition>();
    for (const char* step : {"MenuEvents", "GameMusicManager", "CommonFXManager", "SetupAnalytics"})
      steps.Register(step, [] {});
  }

  // Builds the App (and its player) over what stored settings hold.
  Player& StartApp() { return *App::Instance().Player(); }
};
