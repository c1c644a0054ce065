#pragma once

#include <string>

// One weighted monster kind of a wave. Rings of -1 leave the wave's own rings in force.
struct LevelMonster {
  std::string MonsterId;
  int SpawnLayerMin = -1;
  int SpawnLayerMax = -1;

  LevelMonster() = default;
  explicit LevelMonster(std::string monsterId) : MonsterId(std::move(monsterId)) {}
  LevelMonster(std::string monsterId, int layerMin, int layerMax)
      : MonsterId(std::move(monsterId)), SpawnLayerMin(layerMin), SpawnLayerMax(layerMax) {}
};
