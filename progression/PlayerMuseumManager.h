#pragma once

#include "engine/core/Ref.h"
#include "progression/TimeManager.h"

struct MuseumProfiles;
class MuseumConfigs;

// The monster museum. What exists so far is its place in the player's start-up (the saved
// record, the museum table and the time manager it is given) and its part of the quit: every
// saved card's last tick time is stamped. The cards, kills, levels, waking, payments and their
// pause handling come with the museum work.
class PlayerMuseumManager final {
 public:
  PlayerMuseumManager(MuseumProfiles& museum, MuseumConfigs& configs, TimeManager& timeManager)
      : _museum(museum), _configs(configs), _timeManager(&timeManager) {}

  void OnAppPause() {}
  void OnAppResume() {}
  // Stamps LastTickTime of every saved card of every world with the current UTC time.
  void OnAppQuit();

 private:
  MuseumProfiles& _museum;
  [[maybe_unused]] MuseumConfigs& _configs;
  engine::Ref<TimeManager> _timeManager;
};
