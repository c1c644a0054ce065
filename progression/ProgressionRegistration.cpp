#include "progression/ProgressionRegistration.h"

#include "engine/core/Composition.h"
#include "engine/core/Time.h"
#include "foundation/App.h"
#include "foundation/AudioManager.h"
#include "foundation/tables/RewardConfigs.h"
#include "progression/Cloud.h"
#include "progression/InAppManager.h"
#include "progression/Player.h"
#include "progression/PlayerSettingsManager.h"
#include "progression/RewardFactory.h"
#include "progression/TimeManager.h"
#include "progression/WeaponContent.h"

namespace {

// A singleton that lives as long as the App: made a child of the App object at once.
template <class T>
void UnderApp() {
  T::Instance().gameObject().SetParent(&App::Instance().gameObject());
}

void BuildCloud() {
  UnderApp<Cloud>();
  Cloud& cloud = Cloud::Instance();
  AppEvents& events = App::Instance().Events();
  events.CloudSyncRequestedEvent.Add(&cloud, &Cloud::StartSyncFlow);
  cloud.CloudSyncFinishedEvent.Add([] {
    if (App::IsCreated()) App::Instance().Events().CloudSyncFinishedEvent.Raise();
  });
}

void BuildPlayer() {
  App& app = App::Instance();
  Player* player = app.gameObject().AddComponent<Player>();
  app.SetPlayer(engine::Ref<Player>(&player->Init()));
  // Random cards and coin bundles read the player's managers.
  if (RewardFactory* factory = app.RewardFactory()) factory->SetPlayer(*player);
  AppEvents& events = app.Events();
  // The player's pause handling is the first step of App's pause, the save its last.
  events.AppPausingEvent.Add(player, &Player::OnAppPause);
  events.AppResumedEvent.Add(player, &Player::OnAppResume);
  events.SaveRequestedEvent.Add(player, &Player::Save);
  events.MainMenuLoadingEvent.Add(player, &Player::InstantHealAllHeroes);
  events.MainMenuLoadingEvent.Add(player, &Player::FullInstantRepairAllWeapons);
  // Sound effects follow the player's setting, read at every sound; no player, no sound.
  AudioManager::SetSoundSwitch([] {
    const ::Player* current = App::IsCreated() ? App::Instance().Player() : nullptr;
    return current != nullptr && current->SettingsManager().SoundEnabled();
  });
}

}  // namespace

void RegisterProgression(engine::Engine& engine) {
  WeaponContent::Register();
  engine::Composition& steps = engine.Service<engine::Composition>();
  steps.Register("InAppManager", [] { InAppManager::Instance(); });
  steps.Register("TimeManager", UnderApp<TimeManager>);
  steps.Register("Cloud", BuildCloud);
  steps.Register("RewardFactory", [] {
    App& app = App::Instance();
    RewardFactory* factory = app.gameObject().AddComponent<RewardFactory>();
    app.SetRewardFactory(engine::Ref<RewardFactory>(&factory->Init(RewardConfigs::Instance())));
  });
  steps.Register("Player", BuildPlayer);
  steps.Register("FrameRate", [] {
    if (Player* player = App::Instance().Player())
      engine::Time::SetTargetFrameRate(player->SettingsManager().BatterySavingEnabled() ? 30 : 60);
  });
  steps.Register("CloudReset", Cloud::Reset);
}
