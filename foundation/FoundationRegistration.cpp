/*
 * Registers named build steps and the scene "Boot" with the engine. Nothing is built here: each
 * lambda runs only when a composition runs its step, and reads App::Instance() at that moment.
 */
#include "foundation/FoundationRegistration.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Composition.h"
#include "foundation/Analytics.h"
#include "foundation/App.h"
#include "foundation/Boot.h"
#include "foundation/GameConfigs.h"

void RegisterFoundation(engine::Engine& engine) {
  engine::Composition& steps = engine.Service<engine::Composition>();
  steps.Register("AppEvents", [] { App::Instance().SetEvents(std::make_unique<AppEvents>()); });
  steps.Register("Analytics", [] {
    App& app = App::Instance();
    app.SetAnalytics(engine::Ref<Analytics>(app.gameObject().AddComponent<Analytics>()));
  });
  steps.Register("Configs",
                 [] { engine::Object::Create("Configs", &App::Instance().gameObject()); });
  // Must run after the step "Configs", because the constructor creates the tables under that
  // object.
  steps.Register("GameConfigs",
                 [] { App::Instance().SetConfigs(std::make_unique<GameConfigs>()); });
  steps.Register("AudioListener",
                 [] { App::Instance().gameObject().AddComponent<engine::AudioListener>(); });
  steps.Register("Boot", [] { engine::Object::Create("Boot")->AddComponent<Boot>(); });

  // Boot::kSceneOrder sets the order of the steps, not the order of registration above.
  engine.RegisterScene("Boot", [] { engine::Composition::Get().Run("Boot", Boot::kSceneOrder); });
}
