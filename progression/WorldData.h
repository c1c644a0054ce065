#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/LootProfile.h"

class Mission;
struct WorldConfig;
struct WorldProfile;

// One world's state over its row: its unlock missions, its play price, how far it is
// completed. The level manager makes one per world, keeps it for the run and decides whether
// the world is unlocked. The missions write their progress into the world's saved record.
class WorldData final {
 public:
  // Builds the world's unlock missions, adding a saved record for each one the profile lacks;
  // a saved record keeps its progress and takes its objective from the table again.
  WorldData(const WorldConfig& config, WorldProfile& profile);
  ~WorldData();
  WorldData(const WorldData&) = delete;
  WorldData& operator=(const WorldData&) = delete;

  const WorldConfig& Config() const { return _config; }
  WorldProfile& Profile() const { return _profile; }
  bool IsUnlocked() const { return _isUnlocked; }
  void SetUnlocked(bool unlocked) { _isUnlocked = unlocked; }
  // Never holds an empty mission.
  const std::vector<std::unique_ptr<Mission>>& UnlockMissions() const { return _unlockMissions; }

  // The play price after the battles already started here, up to the cap.
  LootProfile GetPlayPrice() const;
  // The world's rows in the level table.
  int GetLevelCount() const;
  // The highest won level's index over the last index; 0 before any win.
  float GetCompletion01() const;
  // The id of the world's level at that index, or the empty text.
  std::string GetLevelId(int levelIndex) const;
  // The mean progress of the unlock missions; 1 for a world without any.
  float GetUnlockCompletion01() const;
  // Every unlock mission completed (true for a world without any).
  bool AreMissionsCompleted() const;

 private:
  const WorldConfig& _config;
  WorldProfile& _profile;
  bool _isUnlocked = false;
  std::vector<std::unique_ptr<Mission>> _unlockMissions;
};
