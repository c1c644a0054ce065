#pragma once

#include "engine/core/Object.h"

// The component of the scene "Boot" (after the shell's login bootstrap): on its creation it
// builds the root, loads the main menu and starts the cloud sync, all within one frame.
class Boot final : public engine::Component {
 public:
  void Awake() override;

 private:
  // Leaves the cloud's sync-finished notification and loads the main menu. The start-up runs it
  // directly; a finished table download would run it when the sync ends.
  void OnSyncFinished();
};
