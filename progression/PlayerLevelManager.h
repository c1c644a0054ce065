#pragma once

struct WorldProfiles;
class AdventureLevelConfigs;
class WorldConfigs;

// The worlds and the level progress. What exists so far is its place in the player's start-up:
// the saved record, the level table and the world table it is given. The world records, the
// level choice, wins, losses and unlocks come with the world work.
class PlayerLevelManager final {
 public:
  PlayerLevelManager(WorldProfiles& worlds, AdventureLevelConfigs& levels, WorldConfigs& configs)
      : _worlds(worlds), _levels(levels), _configs(configs) {}

 private:
  [[maybe_unused]] WorldProfiles& _worlds;
  [[maybe_unused]] AdventureLevelConfigs& _levels;
  [[maybe_unused]] WorldConfigs& _configs;
};
