#include "foundation/App.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/Analytics.h"
#include "foundation/GameConfigs.h"
#include "foundation/SceneSwitcher.h"
#include "foundation/Universe.h"

namespace {
std::unique_ptr<AppServices>& InstalledServices() {
  static std::unique_ptr<AppServices> services;
  return services;
}
}  // namespace

void App::InstallServices(std::unique_ptr<AppServices> services) {
  InstalledServices() = std::move(services);
}

AppServices* App::Services() { return InstalledServices().get(); }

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

void App::Awake() {
  _instance = engine::Ref<App>(this);
  engine::Object& self = gameObject();
  AppServices* services = Services();
  if (!services) engine::Log::Error("Failed to build 'App': no services are installed");

  _events = std::make_unique<AppEvents>();
  if (services) _menuEvents = services->CreateMenuEvents();
  if (services) services->CreateInAppManager();
  _analytics = engine::Ref<::Analytics>(self.AddComponent<::Analytics>());
  engine::Object::Create("Configs", &self);
  _configs = std::make_unique<GameConfigs>();
  self.AddComponent<engine::AudioListener>();
  if (services) {
    services->CreateGameMusicManager(self);
    services->CreateTimeManager(self);
    services->CreateCloud(self);
    _rewardFactory = services->CreateRewardFactory(self);
    _player = services->CreatePlayer(self);
    if (::Player* player = _player.get())
      engine::Time::SetTargetFrameRate(services->IsBatterySavingEnabled(*player) ? 30 : 60);
    if (::Player* player = _player.get()) _fxManager = services->CreateCommonFX(self, *player);
  }
}

void App::Start() {
  AppServices* services = Services();
  ::Analytics* analytics = _analytics.get();
  ::Player* player = _player.get();
  if (services && analytics && player) services->SetupAnalytics(*analytics, *player);
}

void App::OnDestroy() {
  // Cleared first thing, so every handler torn down after this sees no App.
  if (_instance.get() == this) _instance.reset();
}

void App::OnApplicationPause(bool paused) {
  if (!paused) {
    _events->OnAppResumed();
    return;
  }
  _events->OnAppPaused();
  if (AppServices* services = Services())
    if (::Player* player = _player.get()) services->SavePlayer(*player);
}

void App::LoadMainMenu() { LoadMainMenuWith(false); }

void App::LoadMainMenuFromGame(MenuType menuType) {
  NextMenuType = menuType;
  LoadMainMenuWith(true);
}

void App::LoadMainMenuWith(bool fade) {
  AppServices* services = Services();
  if (services)
    if (::Player* player = _player.get()) services->HealAndRepairAll(*player);
  SceneSwitcher& switcher = SceneSwitcher::Instance();
  if (fade)
    switcher.LoadScene("Game");
  else
    switcher.LoadSceneNoFade("Game");
  if (services) services->PlayMusicMenu();
}
