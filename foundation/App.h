#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/AppEvents.h"
#include "foundation/AppServices.h"
#include "foundation/MenuType.h"

class GameConfigs;

// The application root: a component on the scene object "App" (a child of "Universe") that
// builds and owns every long-lived service. Its creation (Awake) builds, in this order:
//   1. registers itself as the instance;
//   2. Events, then MenuEvents;
//   3. the store purchase manager (InAppManager) singleton;
//   4. the Analytics component;
//   5. the empty child object "Configs" (the tables place themselves under it, so before 6);
//   6. GameConfigs, which creates the table singletons;
//   7. the engine's audio listener;
//   8. GameMusicManager, TimeManager and Cloud, each made a child of the App object;
//   9. the RewardFactory over the reward table;
//  10. the Player (loads the profile, Init builds the managers from 6 and 8 and at its end lets
//      the shell re-login), then the target frame rate: 30 with battery saving, else 60 (after
//      the shell's own 60, which came earlier);
//  11. the CommonFXManager, set up with the player.
// On its first frame it sets up Analytics. It does no other work per frame.
class App final : public engine::Component {
 public:
  // The live App; when there is none, builds the Universe (and with it the App) first.
  static App& Instance();
  // True while the App exists and is not being destroyed. Handlers that unsubscribe while
  // objects are torn down test it, so a shutdown or a full reset never rebuilds the root.
  static bool IsCreated();
  // A new object "App" with an App; the whole build runs inside this call.
  static App& Create();

  // The build steps of the layers above foundation; installed once by the game's top layer.
  static void InstallServices(std::unique_ptr<AppServices> services);
  static AppServices* Services();

  ~App() override;

  // What the home page does when "Game" next loads; it reads and resets it.
  MenuType NextMenuType = MenuType::Default;

  ::Player* Player() const { return _player.get(); }
  ::RewardFactory* RewardFactory() const { return _rewardFactory.get(); }
  AppEvents& Events() { return *_events; }
  ::MenuEvents* MenuEvents() const { return _menuEvents.get(); }
  CommonFXManager* FXManager() const { return _fxManager.get(); }
  ::Analytics* Analytics() const { return _analytics.get(); }
  GameConfigs& Configs() { return *_configs; }

  // Heals every hero, repairs every weapon, loads "Game" and starts the menu music.
  void LoadMainMenu();
  // The same after a battle, first keeping menuType for the home page.
  void LoadMainMenuFromGame(MenuType menuType);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void LoadMainMenuWith(bool fade);

  static inline engine::Ref<App> _instance;

  std::unique_ptr<AppEvents> _events;
  MenuEventsPtr _menuEvents{nullptr, nullptr};
  engine::Ref<::Analytics> _analytics;
  std::unique_ptr<GameConfigs> _configs;
  engine::Ref<::RewardFactory> _rewardFactory;
  engine::Ref<::Player> _player;
  engine::Ref<CommonFXManager> _fxManager;
};
