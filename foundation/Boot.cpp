/*
 * Awake makes the root first and loads the menu without waiting for the cloud, whereas the table
 * download path loads it from the sync's end.
 */
#include "foundation/Boot.h"

#include "foundation/App.h"
#include "foundation/GameConfigs.h"
#include "foundation/Universe.h"

void Boot::Awake() {
  Universe::Create();
  OnSyncFinished();
  // Nothing waits for the sync to end.
  App::Instance().Events().CloudSyncRequestedEvent.Raise();
}

void Boot::OnConfigAllUpdated(const ConfigsData* data) {
  App& app = App::Instance();
  app.Configs().Override(data);
  // Listens before raising, so a sync that ends at once is still heard.
  app.Events().CloudSyncFinishedEvent.Add(this, &Boot::OnSyncFinished);
  app.Events().CloudSyncRequestedEvent.Raise();
}

void Boot::OnSyncFinished() {
  App& app = App::Instance();
  app.Events().CloudSyncFinishedEvent.Remove(this, &Boot::OnSyncFinished);
  app.LoadMainMenu();
}
