#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/AppEvents.h"
#include "foundation/MenuType.h"

class Analytics;
class CommonFXManager;
class GameConfigs;
class MenuEvents;
class Player;
class RewardFactory;

// Owning pointer to the menu hub, whose type lives above foundation: the deleter comes with it.
using MenuEventsPtr = std::unique_ptr<MenuEvents, void (*)(MenuEvents*)>;

// The application root: a component on the scene object "App" (a child of "Universe") that
// builds and owns every long-lived service. Its creation (Awake) runs kBuildOrder, one named
// step after the other (engine::Composition); foundation registers its own steps
// (RegisterFoundation) and each layer above registers the steps it owns, so the order is fixed
// here while no lower layer links a higher one. A step of the order without an owner stops the
// start-up with an error naming it.
//
// On its first frame it runs kFirstFrameOrder (the analytics set-up). It does no other work per
// frame. What it asks of the layers above later (save the player, heal and repair, the menu
// music, the cloud sync) goes through the notifications of AppEvents. Its pause runs three
// steps in order: AppPausingEvent (the player's own pause handling), AppPausedEvent, then
// SaveRequestedEvent (the player's save and flush).
class App final : public engine::Component {
 public:
  // The build, in this order: the two event hubs; the store purchase manager; the analytics
  // front; the object "Configs" (the tables place themselves under it, so before the tables);
  // the configuration tables; the audio listener; the music, the timers and the cloud, each a
  // child of the App object; the reward factory; the player (its Init builds the managers from
  // the tables and services above and at its end lets the shell re-login); the frame rate from
  // the player's battery setting (after the shell's own 60, which came earlier); the common
  // effects, set up with the player.
  static constexpr std::string_view kBuildOrder[] = {
      "AppEvents",     "MenuEvents",    "InAppManager",     "Analytics",       "Configs",
      "GameConfigs",   "AudioListener", "GameMusicManager", "TimeManager",     "Cloud",
      "RewardFactory", "Player",        "FrameRate",        "CommonFXManager",
  };
  static constexpr std::string_view kFirstFrameOrder[] = {"SetupAnalytics"};

  // The live App; when there is none, builds the Universe (and with it the App) first.
  static App& Instance();
  // True while the App exists and is not being destroyed. Handlers that unsubscribe while
  // objects are torn down test it, so a shutdown or a full reset never rebuilds the root.
  static bool IsCreated();
  // A new object "App" with an App; the whole build runs inside this call.
  static App& Create();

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

  // Set once by the build steps that make them.
  void SetEvents(std::unique_ptr<AppEvents> events) { _events = std::move(events); }
  void SetMenuEvents(MenuEventsPtr events) { _menuEvents = std::move(events); }
  void SetAnalytics(engine::Ref<::Analytics> analytics) { _analytics = std::move(analytics); }
  void SetConfigs(std::unique_ptr<GameConfigs> configs);
  void SetRewardFactory(engine::Ref<::RewardFactory> f) { _rewardFactory = std::move(f); }
  void SetPlayer(engine::Ref<::Player> player) { _player = std::move(player); }
  void SetFXManager(engine::Ref<CommonFXManager> fx) { _fxManager = std::move(fx); }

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
