#include "foundation/App.h"

#include "engine/core/Composition.h"
#include "foundation/GameConfigs.h"
#include "foundation/SceneSwitcher.h"
#include "foundation/Universe.h"

App& App::Instance() {
  if (App* live = _instance.get()) return *live;
  Universe& universe = Universe::Create();
  if (App* built = _instance.get()) return *built;
  // A Universe whose App is gone (only between the two destructions of a reset): give it a
  // new App rather than hand out nothing.
  App& app = Create();
  app.gameObject().SetParent(&universe.gameObject());
  universe._app = engine::Ref<App>(&app);
  return app;
}

bool App::IsCreated() { return _instance.get() != nullptr; }

App& App::Create() {
  engine::Object* object = engine::Object::Create("App");
  return *object->AddComponent<App>();
}

App::~App() = default;

void App::SetConfigs(std::unique_ptr<GameConfigs> configs) { _configs = std::move(configs); }

void App::Awake() {
  _instance = engine::Ref<App>(this);
  engine::Composition::Get().Run("App", kBuildOrder);
}

void App::Start() { engine::Composition::Get().Run("App's first frame", kFirstFrameOrder); }

void App::OnDestroy() {
  // Cleared first thing, so every handler torn down after this sees no App.
  if (_instance.get() == this) _instance.reset();
}

void App::OnApplicationPause(bool paused) {
  if (!paused) {
    _events->OnAppResumed();
    return;
  }
  _events->AppPausingEvent.Raise();
  _events->OnAppPaused();
  _events->SaveRequestedEvent.Raise();
}

void App::LoadMainMenu() { LoadMainMenuWith(false); }

void App::LoadMainMenuFromGame(MenuType menuType) {
  NextMenuType = menuType;
  LoadMainMenuWith(true);
}

void App::LoadMainMenuWith(bool fade) {
  _events->MainMenuLoadingEvent.Raise();
  SceneSwitcher& switcher = SceneSwitcher::Instance();
  if (fade)
    switcher.LoadScene("Game");
  else
    switcher.LoadSceneNoFade("Game");
  _events->MainMenuRequestedEvent.Raise();
}
