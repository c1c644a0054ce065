#pragma once

#include <string_view>

#include "engine/core/Object.h"

class ConfigsData;

// The component of the scene "Boot": on its creation it builds the root, loads the main menu and
// starts the cloud sync, all within one frame.
class Boot final : public engine::Component {
 public:
  // The scene's objects in creation order: the shell's login bootstrap and store purchases
  // first, since the player writes to the login while Boot builds the root.
  static constexpr std::string_view kSceneOrder[] = {"UserLoginObj", "PurchaseController",
                                                     "PayMono", "Boot"};

  void Awake() override;

  // A configuration download that reports every table updated: applies the tables, then loads
  // the main menu once the cloud sync it starts has finished. Nothing starts such a download at
  // start-up today.
  void OnConfigAllUpdated(const ConfigsData* data);

 private:
  // Leaves the cloud's sync-finished notification and loads the main menu. The start-up runs it
  // directly; a finished table download would run it when the sync ends.
  void OnSyncFinished();
};
