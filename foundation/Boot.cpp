#include "foundation/Boot.h"

#include "foundation/App.h"
#include "foundation/AppServices.h"
#include "foundation/GameConfigs.h"
#include "foundation/Universe.h"

void Boot::Awake() {
  Universe::Create();
  OnSyncFinished();
  // Nothing waits for the sync to end.
  if (AppServices* services = App::Services()) services->StartCloudSyncFlow();
}

void Boot::OnConfigAllUpdated(const ConfigsData* data) {
  App::Instance().Configs().Override(data);
  AppServices* services = App::Services();
  if (!services) return;
  if (engine::Event<>* finished = services->CloudSyncFinishedEvent())
    finished->Add(this, &Boot::OnSyncFinished);
  services->StartCloudSyncFlow();
}

void Boot::OnSyncFinished() {
  if (AppServices* services = App::Services())
    if (engine::Event<>* finished = services->CloudSyncFinishedEvent())
      finished->Remove(this, &Boot::OnSyncFinished);
  App::Instance().LoadMainMenu();
}
