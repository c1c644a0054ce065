#include "foundation/Boot.h"

#include "foundation/App.h"
#include "foundation/AppServices.h"
#include "foundation/Universe.h"

void Boot::Awake() {
  Universe::Create();
  OnSyncFinished();
  // Nothing waits for the sync to end.
  if (AppServices* services = App::Services()) services->StartCloudSyncFlow();
}

void Boot::OnSyncFinished() {
  if (AppServices* services = App::Services())
    if (engine::Event<>* finished = services->CloudSyncFinishedEvent()) finished->Remove(this, &Boot::OnSyncFinished);
  App::Instance().LoadMainMenu();
}
