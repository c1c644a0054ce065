/*
 * Implements AppServices with the concrete services, so callers can depend on the interface alone.
 * CreatePlayer has to come before the steps that take a Player, which receive it by reference.
 */
#pragma once

#include "foundation/AppServices.h"

// App's build steps for the services of progression and screens.
class GameAppServices final : public AppServices {
 public:
  MenuEventsPtr CreateMenuEvents() override;
  void CreateInAppManager() override;
  void CreateGameMusicManager(engine::Object& app) override;
  void CreateTimeManager(engine::Object& app) override;
  void CreateCloud(engine::Object& app) override;
  engine::Ref<RewardFactory> CreateRewardFactory(engine::Object& app) override;
  engine::Ref<Player> CreatePlayer(engine::Object& app) override;
  bool IsBatterySavingEnabled(Player& player) override;
  engine::Ref<CommonFXManager> CreateCommonFX(engine::Object& app, Player& player) override;

  // The player is not read by this implementation.
  void SetupAnalytics(Analytics& analytics, Player& player) override;
  void HealAndRepairAll(Player& player) override;
  void PlayMusicMenu() override;
  void SavePlayer(Player& player) override;
  void ResetCloud() override;
  void StartCloudSyncFlow() override;
  // Null while no Cloud exists, so check it before subscribing.
  engine::Event<>* CloudSyncFinishedEvent() override;
};
