/*
 * Carries out the application's service steps on the concrete classes. Singletons are reached
 * through Instance() and some are hung under the app object, while the reward factory, player and
 * sound effects are components added to app and initialised before a Ref to them is returned. The
 * remaining methods forward to those services.
 */
#include "screens/GameAppServices.h"

#include "foundation/Analytics.h"
#include "foundation/tables/RewardConfigs.h"
#include "progression/Cloud.h"
#include "progression/InAppManager.h"
#include "progression/Player.h"
#include "progression/RewardFactory.h"
#include "progression/TimeManager.h"
#include "screens/CommonFXManager.h"
#include "screens/GameMusicManager.h"
#include "screens/MenuEvents.h"

MenuEventsPtr GameAppServices::CreateMenuEvents() {
  // The deleter is made here, where MenuEvents is a complete type, so holders of the pointer don't
  // need its definition.
  return MenuEventsPtr(new MenuEvents(), [](MenuEvents* events) { delete events; });
}

// The returned instance is dropped; the call is made only to bring the singleton into being.
void GameAppServices::CreateInAppManager() { InAppManager::Instance(); }

void GameAppServices::CreateGameMusicManager(engine::Object& app) {
  GameMusicManager::Instance().gameObject().SetParent(&app);
}

void GameAppServices::CreateTimeManager(engine::Object& app) {
  TimeManager::Instance().gameObject().SetParent(&app);
}

void GameAppServices::CreateCloud(engine::Object& app) {
  Cloud::Instance().gameObject().SetParent(&app);
}

engine::Ref<RewardFactory> GameAppServices::CreateRewardFactory(engine::Object& app) {
  RewardFactory* factory = app.AddComponent<RewardFactory>();
  return engine::Ref<RewardFactory>(&factory->Init(RewardConfigs::Instance()));
}

engine::Ref<Player> GameAppServices::CreatePlayer(engine::Object& app) {
  Player* player = app.AddComponent<Player>();
  return engine::Ref<Player>(&player->Init());
}

bool GameAppServices::IsBatterySavingEnabled(Player& player) {
  return player.IsBatterySavingEnabled();
}

// The player must already exist, since Setup subscribes to its events.
engine::Ref<CommonFXManager> GameAppServices::CreateCommonFX(engine::Object& app, Player& player) {
  CommonFXManager* fx = app.AddComponent<CommonFXManager>();
  return engine::Ref<CommonFXManager>(&fx->Setup(player));
}

void GameAppServices::SetupAnalytics(Analytics& analytics, Player& /*player*/) {
  analytics.Setup();
}

void GameAppServices::HealAndRepairAll(Player& player) {
  player.InstantHealAllHeroes();
  player.FullInstantRepairAllWeapons();
}

void GameAppServices::PlayMusicMenu() { GameMusicManager::Instance().PlayMusicMenu(); }

void GameAppServices::SavePlayer(Player& player) { player.Save(); }

void GameAppServices::ResetCloud() { Cloud::Reset(); }

// Does nothing while there is no Cloud.
void GameAppServices::StartCloudSyncFlow() {
  if (Cloud::IsCreated()) Cloud::Instance().StartSyncFlow();
}

// The event is a member of the Cloud instance, so the pointer is valid only as long as that
// instance lives.
engine::Event<>* GameAppServices::CloudSyncFinishedEvent() {
  return Cloud::IsCreated() ? &Cloud::Instance().CloudSyncFinishedEvent : nullptr;
}
