#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}
class Analytics;
class CommonFXManager;
class MenuEvents;
class Player;
class RewardFactory;

// Owning pointer to the menu hub, whose type lives above foundation: the deleter comes with it.
using MenuEventsPtr = std::unique_ptr<MenuEvents, void (*)(MenuEvents*)>;

// The services App builds and uses that live in the layers above foundation (progression,
// screens). App keeps the build order; the game's top layer implements these steps once and
// installs them (App::InstallServices) before the first scene runs. That keeps foundation free
// of links to the layers that depend on it, while App stays the one root that owns everything.
class AppServices {
 public:
  virtual ~AppServices() = default;

  // Build steps, called in App's order; `app` is App's own scene object.
  virtual MenuEventsPtr CreateMenuEvents() = 0;
  virtual void CreateInAppManager() = 0;  // makes the store singleton exist
  virtual void CreateGameMusicManager(engine::Object& app) = 0;
  virtual void CreateTimeManager(engine::Object& app) = 0;
  virtual void CreateCloud(engine::Object& app) = 0;
  virtual engine::Ref<RewardFactory> CreateRewardFactory(engine::Object& app) = 0;
  // Adds the Player to `app` and initialises it.
  virtual engine::Ref<Player> CreatePlayer(engine::Object& app) = 0;
  virtual bool IsBatterySavingEnabled(Player& player) = 0;
  virtual engine::Ref<CommonFXManager> CreateCommonFX(engine::Object& app, Player& player) = 0;

  // Later work of App and Boot.
  virtual void SetupAnalytics(Analytics& analytics, Player& player) = 0;
  virtual void HealAndRepairAll(Player& player) = 0;
  virtual void PlayMusicMenu() = 0;
  virtual void SavePlayer(Player& player) = 0;
  virtual void ResetCloud() = 0;
  virtual void StartCloudSyncFlow() = 0;
  // The cloud's sync-finished notification; null when there is no cloud.
  virtual engine::Event<>* CloudSyncFinishedEvent() = 0;
};
