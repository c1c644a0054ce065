#pragma once

#include <string>

#include "engine/core/Event.h"

// The notifications of levels. Each LevelData has its own hub for its waves; the level manager
// keeps one for the whole run for level unlocks and the selected and unlocked worlds.
class LevelEvents final {
 public:
  // A level's own hub.
  engine::Event<> WaveStartedEvent;
  engine::Event<> WaveCompletedEvent;
  engine::Event<> AllWaveCompletedEvent;
  // The level manager's hub: the id of the level just unlocked, and world ids.
  engine::Event<const std::string&> LevelUnlockedEvent;
  engine::Event<const std::string&> LastSelectedWorldIdChangedEvent;
  engine::Event<const std::string&> WorldUnlockedEvent;

  void OnWaveStarted() { WaveStartedEvent.Raise(); }
  void OnWaveCompleted() { WaveCompletedEvent.Raise(); }
  void OnAllWaveCompleted() { AllWaveCompletedEvent.Raise(); }
  void OnLevelUnlocked(const std::string& levelId) { LevelUnlockedEvent.Raise(levelId); }
  void OnLastSelectedWorldIdChanged(const std::string& worldId) {
    LastSelectedWorldIdChangedEvent.Raise(worldId);
  }
  void OnWorldUnlocked(const std::string& worldId) { WorldUnlockedEvent.Raise(worldId); }
};
